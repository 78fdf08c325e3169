import QtQuick
import Ledrin.I18n

// The final contract after the widow: a bid pad from the contract to the hand's ceiling. OK raises
// only when the pad moved above the contract; otherwise it keeps the contract.
PromptDialog {
    id: dialog

    property var prompt
    readonly property PromptAnswer answer: PromptAnswer { prompt: dialog.prompt }

    function confirm() {
        answer.give(() => {
            if (prompt.value > prompt.contract)
                prompt.raiseTo(prompt.value)
            else
                prompt.keep()
        })
    }

    // The pad's keys: the digits, + and – (and the arrows up and down).
    function pressKey(event) {
        return pad.pressKey(event)
    }

    maxWidth: 300
    title: S.bidTitleFinal
    buttons: [{ text: S.bidFinal, hinted: prompt.hint !== "", action: confirm }]

    BidPad {
        id: pad
        width: parent.width
        min: dialog.prompt.contract
        max: dialog.prompt.ceiling
        value: dialog.prompt.value
        onChanged: next => dialog.prompt.value = next
    }
}
