import QtQuick
import BoardGames

// The final standings: every seat by rank with a medal, the winner emphasised, and under a
// divider the hands of the match.
Rectangle {
    id: panel

    property var summary: ({})
    readonly property var standings: summary && summary.standings ? summary.standings : []
    readonly property var history: summary ? summary.history : undefined
    readonly property var medals: ["#E0B15C", "#C9CED6", "#C98A55"]

    implicitWidth: 460
    implicitHeight: column.implicitHeight + 32
    radius: 16
    // Opaque: the overlay's backdrop lets a little of the table through, and cards showing behind
    // the scores would make them hard to read. The colour is the backdrop's darkened a quarter.
    color: "#15211B"
    border.color: Qt.rgba(0.878, 0.694, 0.361, 0.25)
    border.width: 1

    Column {
        id: column
        x: 16
        y: 16
        width: panel.width - 32
        spacing: 8

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: (panel.summary.standingsTitle || "").toUpperCase()
            color: Skin.mutedText
            font.family: Skin.bodyFont
            font.pixelSize: 13
            font.weight: Font.Bold
            font.letterSpacing: 3
        }
        Repeater {
            model: panel.standings
            Rectangle {
                width: column.width
                height: 48
                radius: 10
                color: modelData.winner ? Qt.rgba(0.878, 0.694, 0.361, 0.16) : Qt.rgba(1, 1, 1, 0.05)

                Rectangle {
                    id: medal
                    objectName: "rank-badge"
                    x: 10
                    anchors.verticalCenter: parent.verticalCenter
                    width: 30
                    height: 30
                    radius: 15
                    color: panel.medals[modelData.place - 1] || Qt.rgba(1, 1, 1, 0.25)
                    Text {
                        anchors.centerIn: parent
                        text: modelData.place
                        color: "#2A1016"
                        font.family: Skin.displayFont
                        font.pixelSize: 15
                        font.weight: Font.Black
                    }
                }
                Text {
                    anchors.left: medal.right
                    anchors.leftMargin: 12
                    anchors.right: score.left
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    elide: Text.ElideRight
                    text: modelData.name
                    color: modelData.winner ? Skin.gold : Skin.text
                    font.family: Skin.bodyFont
                    font.pixelSize: 17
                    font.weight: modelData.winner ? Font.Bold : Font.Normal
                }
                Text {
                    id: score
                    anchors.right: parent.right
                    anchors.rightMargin: 14
                    anchors.verticalCenter: parent.verticalCenter
                    text: modelData.score
                    color: modelData.winner ? Skin.gold : Skin.text
                    font.family: Skin.displayFont
                    font.pixelSize: 22
                    font.weight: modelData.winner ? Font.Black : Font.Bold
                }
            }
        }
        Rectangle {
            width: parent.width
            height: 1
            visible: table.visible
            color: Qt.rgba(1, 1, 1, 0.15)
        }
        HandHistoryTable {
            id: table
            width: parent.width
            visible: !!panel.history && !panel.history.empty
            history: panel.history ? panel.history : ({ "empty": true })
        }
    }
}
