import QtQuick
import BoardGames

// A titled panel of settings rows, separated by thin dividers; `note` is a muted line under it.
Column {
    id: section

    property string title
    property string note
    default property alias rows: rowColumn.data

    width: parent ? parent.width : 0
    spacing: 6

    Text {
        visible: section.title.length > 0
        leftPadding: 6
        text: section.title.toUpperCase()
        color: Skin.gold
        font.family: Skin.bodyFont
        font.pixelSize: 13
        font.weight: Font.Bold
        font.letterSpacing: 1.2
    }
    Rectangle {
        width: section.width
        height: rowColumn.implicitHeight
        radius: 14
        color: Qt.rgba(0, 0, 0, 0.22)
        border.color: Qt.rgba(1, 1, 1, 0.08)
        Column {
            id: rowColumn
            width: parent.width
        }
    }
    Text {
        visible: section.note.length > 0
        width: section.width
        leftPadding: 6
        rightPadding: 6
        text: section.note
        color: Skin.mutedText
        font.family: Skin.bodyFont
        font.pixelSize: 13
        wrapMode: Text.WordWrap
    }
}
