import QtQuick
import BoardGames
import Ledrin.I18n

// After every scored hand: how it went, the contract, and per seat the points, what befell the
// seat (a barrel event, a bolt), the change and the new total. The game prepares every text in `prompt.summary`; OK dismisses it.
PromptDialog {
    id: dialog

    property var prompt
    readonly property PromptAnswer answer: PromptAnswer { prompt: dialog.prompt }
    readonly property var summary: prompt.summary

    maxWidth: 380
    // On a short screen the rows close up, so that every seat's result shows without scrolling.
    readonly property bool dense: availableHeight < 300
    title: summary.title || S.roundOverTitle
    buttons: [{ text: S.commonOk, action: () => answer.give(() => prompt.dismiss()) }]

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: icon.status === Image.Ready ? 8 : 0
        Image {
            id: icon
            width: status === Image.Ready ? 30 : 0
            height: 30
            anchors.verticalCenter: parent.verticalCenter
            source: dialog.summary.icon ? "qrc:/assets/images/status/" + dialog.summary.icon + ".png" : ""
            sourceSize.height: 60
            fillMode: Image.PreserveAspectFit
        }
        Text {
            width: Math.min(implicitWidth, dialog.innerWidth - icon.width - parent.spacing)
            anchors.verticalCenter: parent.verticalCenter
            wrapMode: Text.WordWrap
            text: dialog.summary.headline
            color: Skin.gold
            font.family: Skin.bodyFont
            font.pixelSize: 18
            font.weight: Font.Bold
        }
    }
    Text {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: dialog.summary.contractLine
        color: Skin.mutedText
        font.family: Skin.bodyFont
        font.pixelSize: 14
    }

    Column {
        id: scores
        width: parent.width
        readonly property real changeWidth: 56
        readonly property real totalWidth: 64

        Rectangle { width: parent.width; height: 1; color: Qt.rgba(1, 1, 1, 0.15) }
        Repeater {
            model: dialog.summary.rows
            Item {
                width: scores.width
                height: Math.max(seat.implicitHeight, dialog.dense ? 24 : 30) + (dialog.dense ? 4 : 12)

                Column {
                    id: seat
                    width: parent.width - scores.changeWidth - scores.totalWidth
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: dialog.dense ? 0 : 1
                    Text {
                        width: parent.width
                        elide: Text.ElideRight
                        text: modelData.name
                        color: modelData.declarer ? Skin.gold : Skin.text
                        font.family: Skin.bodyFont
                        font.pixelSize: 15
                        font.weight: modelData.declarer ? Font.Bold : Font.Normal
                    }
                    Text {
                        width: parent.width
                        visible: text.length > 0
                        wrapMode: Text.WordWrap
                        text: modelData.breakdown || ""
                        color: Skin.mutedText
                        font.family: Skin.bodyFont
                        font.pixelSize: 12
                    }
                    Text {
                        width: parent.width
                        visible: text.length > 0
                        wrapMode: Text.WordWrap
                        text: modelData.note || ""
                        color: "#E0B15C"
                        font.family: Skin.bodyFont
                        font.pixelSize: 12
                        font.italic: true
                    }
                    // The bolt this hand gave the seat, with the plate's bolt marker.
                    Row {
                        objectName: "bolt-line"
                        width: parent.width
                        visible: boltText.text.length > 0
                        spacing: 4
                        Image {
                            id: boltIcon
                            width: 14
                            height: 14
                            anchors.verticalCenter: parent.verticalCenter
                            source: "qrc:/assets/images/status/bolt.png"
                            sourceSize.height: 28
                            fillMode: Image.PreserveAspectFit
                        }
                        Text {
                            id: boltText
                            width: parent.width - boltIcon.width - parent.spacing
                            wrapMode: Text.WordWrap
                            text: modelData.bolt || ""
                            color: "#EF9A7A"
                            font.family: Skin.bodyFont
                            font.pixelSize: 12
                        }
                    }
                }
                Text {
                    x: seat.width
                    width: scores.changeWidth
                    anchors.verticalCenter: parent.verticalCenter
                    horizontalAlignment: Text.AlignRight
                    text: modelData.change
                    color: modelData.negative ? "#EF7A7A" : "#8FD18A"
                    font.family: Skin.displayFont
                    font.pixelSize: 15
                    font.weight: Font.Bold
                }
                Text {
                    x: seat.width + scores.changeWidth
                    width: scores.totalWidth
                    anchors.verticalCenter: parent.verticalCenter
                    horizontalAlignment: Text.AlignRight
                    text: modelData.total
                    color: Skin.text
                    font.family: Skin.displayFont
                    font.pixelSize: 20
                    font.weight: Font.Black
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: Qt.rgba(1, 1, 1, 0.15)
                }
            }
        }
    }
}
