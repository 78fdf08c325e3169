import QtQuick
import BoardGames

// A small info box: what a choice leads to.
Rectangle {
    id: box

    property string title
    property string text

    implicitWidth: 240
    implicitHeight: column.implicitHeight + 16
    radius: 8
    color: Qt.rgba(0, 0, 0, 0.22)

    Column {
        id: column
        x: 12
        y: 8
        width: box.width - 24
        spacing: 2
        Text {
            width: parent.width
            wrapMode: Text.WordWrap
            text: box.title
            color: "#E0B15C"
            font.family: Skin.bodyFont
            font.pixelSize: 12
            font.weight: Font.Bold
        }
        Text {
            width: parent.width
            wrapMode: Text.WordWrap
            text: box.text
            color: "#F3F1E9"
            lineHeight: 1.3
            font.family: Skin.bodyFont
            font.pixelSize: 13
        }
    }
}
