import QtQuick
import BoardGames

// One row of a settings section: a label with an optional subtitle on the left and a control on
// the right, or, with `stacked`, the control under the label (chips need the width). A tap on the
// row itself emits `tapped` (links, and switches that flip from anywhere on the row).
Item {
    id: row

    property string label
    property string subtitle
    property bool dimmed: false
    property bool stacked: false
    property bool divider: true
    property bool chevron: false
    // A row that does something when tapped (a link, a switch) is a stop of the Tab key, and
    // Enter, Return or Space tap it.
    property bool tappable: chevron
    default property alias control: controlSlot.data
    signal tapped()

    activeFocusOnTab: tappable
    Accessible.name: label
    Keys.onPressed: event => {
        if (!row.tappable)
            return
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            row.tapped()
            event.accepted = true
        }
    }

    width: parent ? parent.width : 0
    implicitHeight: Math.max(52, content.implicitHeight + 20)
    opacity: dimmed ? 0.45 : 1

    Rectangle {
        visible: row.divider
        anchors.top: parent.top
        x: 14
        width: parent.width - 28
        height: 1
        color: Qt.rgba(1, 1, 1, 0.08)
    }

    // Inside the section's rounded corners.
    Rectangle {
        anchors.fill: parent
        anchors.margins: 3
        radius: 11
        color: Qt.rgba(1, 1, 1, rowArea.containsMouse && row.tappable ? 0.05 : 0)
    }
    MouseArea {
        id: rowArea
        anchors.fill: parent
        hoverEnabled: row.tappable
        onClicked: row.tapped()
    }
    FocusRing {
        visible: row.activeFocus
        margin: -3
        cornerRadius: 10
    }

    Grid {
        id: content
        x: 14
        width: row.width - 28
        anchors.verticalCenter: parent.verticalCenter
        columns: row.stacked ? 1 : 2
        rowSpacing: 8
        columnSpacing: 12
        verticalItemAlignment: Grid.AlignVCenter

        Column {
            width: row.stacked ? content.width : content.width - controlSlot.width - 12
            spacing: 2
            Text {
                width: parent.width
                text: row.label
                color: Skin.text
                font.family: Skin.bodyFont
                font.pixelSize: 16
                wrapMode: Text.WordWrap
            }
            Text {
                visible: row.subtitle.length > 0
                width: parent.width
                text: row.subtitle
                color: Skin.mutedText
                font.family: Skin.bodyFont
                font.pixelSize: 13
                wrapMode: Text.WordWrap
            }
        }
        Item {
            id: controlSlot
            width: row.stacked ? content.width : childrenRect.width
            height: childrenRect.height
            Text {
                visible: row.chevron
                text: "›"
                color: Skin.mutedText
                font.pixelSize: 26
            }
        }
    }
}
