import QtQuick
import QtQuick.Controls
import BoardGames

// A round button of the table's corner (menu, undo, score log): an icon on a dark disc, a tooltip
// on hover, and a tap guard so that a tap meant for the table does not land on it as it appears.
Item {
    id: button
    property string icon
    property string tip
    // A turning ring while what the button started is at work.
    property bool busy: false
    // An unavailable button keeps its place in the row, so the buttons after it never move
    // under the finger; it is only not drawn and takes no taps.
    property bool available: true
    opacity: available ? 1 : 0
    enabled: available
    signal clicked()
    width: 48
    height: 48
    Rectangle {
        anchors.fill: parent
        radius: 24
        color: Qt.rgba(0, 0, 0, 0.35)
    }
    Image {
        anchors.centerIn: parent
        height: 22
        width: 22
        sourceSize: Qt.size(44, 44)
        source: button.icon
    }
    Rectangle {
        visible: button.busy
        anchors.fill: parent
        radius: 24
        color: "transparent"
        border.width: 3
        border.color: "#E0B15C"
        opacity: 0.4
        SequentialAnimation on opacity {
            running: button.busy
            loops: Animation.Infinite
            NumberAnimation { to: 1; duration: 400 }
            NumberAnimation { to: 0.4; duration: 400 }
        }
    }
    TapGuard { id: guard }
    Component.onCompleted: guard.shown()
    MouseArea {
        anchors.fill: parent
        onClicked: if (guard.tap()) button.clicked()
    }
    ToolTip.visible: area.containsMouse && button.tip !== ""
    ToolTip.text: button.tip
    MouseArea { id: area; anchors.fill: parent; hoverEnabled: true; acceptedButtons: Qt.NoButton }
}
