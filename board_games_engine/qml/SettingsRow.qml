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
    default property alias control: controlSlot.data
    signal tapped()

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

    MouseArea {
        anchors.fill: parent
        onClicked: row.tapped()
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
