import QtQuick
import BoardGames

// Where the keyboard is: a light ring with a dark rim around the item it fills (with `margin` of
// air), so that it reads on gold faces and dark panels alike. It takes no taps.
Rectangle {
    id: ring

    property real margin: 3
    property real cornerRadius: 8

    objectName: "focus-ring"
    anchors.fill: parent
    anchors.margins: -margin
    radius: cornerRadius + margin
    color: "transparent"
    border.width: 2
    border.color: Skin.text
    Rectangle {
        anchors.fill: parent
        anchors.margins: -1
        radius: parent.radius + 1
        color: "transparent"
        border.width: 1
        border.color: "#B0000000"
    }
}
