import QtQuick
import BoardGames
import Ledrin.I18n

// Who won the auction, and at what contract.
PromptDialog {
    id: dialog

    property var prompt
    readonly property PromptAnswer answer: PromptAnswer { prompt: dialog.prompt }

    maxWidth: 300
    title: S.language, dialog.prompt.winnerIsHuman ? S.auctionYouWon : S.auctionWonBy(dialog.prompt.winnerName)
    buttons: [{ text: S.commonOk, action: () => answer.give(() => prompt.dismiss()) }]

    Text {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: S.language, S.auctionContract(dialog.prompt.contract)
        color: Skin.text
        font.family: Skin.bodyFont
        font.pixelSize: 20
        font.weight: Font.Bold
    }
}
