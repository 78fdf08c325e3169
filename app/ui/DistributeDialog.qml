import QtQuick
import Ledrin.I18n

// Play the contract out or give it up: what each choice costs, then Give up and Play.
PromptDialog {
    id: dialog

    property var prompt
    readonly property PromptAnswer answer: PromptAnswer { prompt: dialog.prompt }

    maxWidth: 340
    title: S.auctionPlayOrGiveUp
    buttons: [
        { text: S.bidDistribute, action: () => answer.give(() => prompt.distribute()) },
        { text: S.auctionPlay, action: () => answer.give(() => prompt.play()) }
    ]

    Outcome {
        width: parent.width
        title: S.giveUpCostTitle
        text: S.language, dialog.prompt.cost === 0 ? S.giveUpCostsNothing(dialog.prompt.award)
                                                   : S.giveUpCost(dialog.prompt.cost, dialog.prompt.award)
    }
    Outcome {
        width: parent.width
        title: S.playOnCostTitle
        text: S.language, S.playOnCost(dialog.prompt.contract)
    }
}
