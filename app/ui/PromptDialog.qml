import QtQuick
import BoardGames

// The frame of a titled prompt dialog: a light title bar, the body (the children), and the buttons
// in one row sharing the width. `buttons` lists { text, action } in order. The frame is centred in
// the item's width, keeping 24 free on either side. Given less height than it needs, the body
// scrolls between the title and the buttons, which stay in sight.
Item {
    id: dialog

    property string title
    property real maxWidth: 300
    property real availableWidth: width
    property var buttons: []
    // The button Enter, Return and Space press: the last one unless the dialog names another.
    property int defaultButtonIndex: buttons.length - 1
    readonly property Item defaultButton: buttonRepeater.count > defaultButtonIndex
                                          ? buttonRepeater.itemAt(defaultButtonIndex) : null
    // The height the dialog may take; the overlay sets it from the room on the table.
    property real availableHeight: Number.POSITIVE_INFINITY
    default property alias body: bodyColumn.data

    readonly property real innerWidth: frame.width - 2 * content.padding
    // The height the table leaves it, before the overlay lets it reach over the hand. Given less
    // than its title, buttons and a scrolling body need at the usual spacing (a phone held
    // sideways), the dialog closes up.
    property real roomOnTable: availableHeight
    readonly property bool compact: roomOnTable < 38 + 2 * 14 + 48 + (buttons.length > 0 ? 16 + 38 : 0)
    // The least height the dialog needs: its title, the buttons and a body that can scroll.
    readonly property real minimumHeight: titleBar.height + 2 * content.padding + bodyView.least
                                          + (buttonRow.visible ? content.spacing + buttonRow.height : 0)

    implicitWidth: maxWidth + 48
    implicitHeight: frame.height

    SoftShadow {
        anchors.fill: frame
        radius: frame.radius
        blur: 28
        offsetY: 12
        strength: 0.5
    }
    Rectangle {
        id: frame
        objectName: "prompt-frame"
        x: (dialog.width - width) / 2
        width: Math.max(0, Math.min(dialog.maxWidth, dialog.availableWidth - 48))
        height: titleBar.height + content.height
        radius: 14
        color: "#5A2632"

        // A tap on the frame stays on the dialog, whatever lies under it.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
        }
        Rectangle {
            id: titleBar
            width: parent.width
            height: dialog.compact ? 30 : 38
            radius: frame.radius
            color: "#E6E6E6"
            // Squares off the bar's lower corners where it meets the body.
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: parent.radius
                color: parent.color
            }
            Text {
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                text: dialog.title
                color: "#1E1E1E"
                font.family: Skin.bodyFont
                font.pixelSize: 15
                font.weight: Font.Bold
            }
        }
        Column {
            id: content
            y: titleBar.height
            width: parent.width
            padding: dialog.compact ? 8 : 14
            spacing: dialog.compact ? 8 : 16
            Flickable {
                id: bodyView
                readonly property real least: dialog.compact ? 40 : 48
                readonly property real room: dialog.availableHeight - titleBar.height - 2 * content.padding
                                             - (buttonRow.visible ? content.spacing + buttonRow.height : 0)
                width: dialog.innerWidth
                height: Math.min(bodyColumn.implicitHeight, Math.max(least, room))
                contentWidth: width
                contentHeight: bodyColumn.implicitHeight
                interactive: contentHeight > height
                clip: interactive
                boundsBehavior: Flickable.StopAtBounds
                Column {
                    id: bodyColumn
                    width: dialog.innerWidth
                    spacing: 8
                }
                // Outside the content, so that it stays at the bottom of the view while it scrolls.
                ScrollHint {
                    parent: bodyView
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    shown: bodyView.contentHeight - (bodyView.contentY + bodyView.height) > 6
                }
            }
            Row {
                id: buttonRow
                width: dialog.innerWidth
                spacing: 8
                visible: dialog.buttons.length > 0
                Repeater {
                    id: buttonRepeater
                    model: dialog.buttons
                    DialogButton {
                        width: (buttonRow.width - buttonRow.spacing * (dialog.buttons.length - 1))
                               / dialog.buttons.length
                        text: modelData.text
                        hinted: modelData.hinted === true
                        onClicked: modelData.action()
                    }
                }
            }
        }
    }
}
