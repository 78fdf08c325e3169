import QtQuick
import Ledrin.I18n

// Play the contract out or give it up: what each choice costs, then Give up and Play.
PromptDialog {
    id: dialog

    property var prompt
    readonly property PromptAnswer answer: PromptAnswer { prompt: dialog.prompt }

    // Where the table is wide, the two outcomes stand side by side, so that the dialog stays
    // short and leaves the hand in sight; on a narrow one the dialog keeps clear of the plates.
    maxWidth: availableWidth >= 800 ? 560 : 340
    readonly property bool sideBySide: innerWidth >= 460
    title: S.auctionPlayOrGiveUp
    buttons: [
        { text: S.bidDistribute, action: () => answer.give(() => prompt.distribute()) },
        { text: S.auctionPlay, action: () => answer.give(() => prompt.play()) }
    ]

    Grid {
        width: parent.width
        columns: dialog.sideBySide ? 2 : 1
        spacing: 8
        readonly property real cell: dialog.sideBySide ? (width - spacing) / 2 : width
        Outcome {
            width: parent.cell
            title: S.giveUpCostTitle
            text: S.language, dialog.prompt.cost === 0 ? S.giveUpCostsNothing(dialog.prompt.award)
                                                       : S.giveUpCost(dialog.prompt.cost, dialog.prompt.award)
        }
        Outcome {
            width: parent.cell
            title: S.playOnCostTitle
            text: S.language, S.playOnCost(dialog.prompt.contract)
        }
    }
}
