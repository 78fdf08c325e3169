import QtQuick
import BoardGames
import Ledrin.I18n

// Backing out of a dark game, anchored under the table cards: what backing out means, then Back out
// and Stay dark.
Item {
    id: panel

    property var prompt
    readonly property PromptAnswer answer: PromptAnswer { prompt: panel.prompt }
    // Enter, Return and Space keep the dark game.
    readonly property Item defaultButton: stayDarkButton

    implicitWidth: 320
    implicitHeight: column.implicitHeight

    Column {
        id: column
        objectName: "prompt-frame"
        x: (panel.width - width) / 2
        width: Math.min(320, panel.width)
        spacing: 12

        Rectangle {
            width: parent.width
            height: warning.implicitHeight + 16
            radius: 10
            color: "#E6141D18"
            Text {
                id: warning
                x: 14
                y: 8
                width: parent.width - 28
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: S.language, panel.prompt.reopensAuction ? S.unhideWarnsReopen(panel.prompt.auctionContract)
                                                              : S.unhideWarns(panel.prompt.auctionContract)
                color: Skin.text
                font.family: Skin.bodyFont
                font.pixelSize: 14
            }
        }
        Row {
            width: parent.width
            spacing: 10
            DialogButton {
                width: (parent.width - parent.spacing) / 2
                text: S.unhideBackOut
                onClicked: panel.answer.give(() => panel.prompt.backOut())
            }
            DialogButton {
                id: stayDarkButton
                width: (parent.width - parent.spacing) / 2
                text: S.language, S.unhideStayDark(panel.prompt.hiddenContract)
                onClicked: panel.answer.give(() => panel.prompt.stayDark())
            }
        }
    }
}
