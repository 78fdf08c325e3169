import QtQuick
import BoardGames
import Ledrin.I18n

// The auction question. With a reachable bid: the current high contract, a bid pad from the
// initial bid to the ceiling, Pass (unless the player must open) and Declare. Without one: why,
// and Pass alone.
PromptDialog {
    id: dialog

    property var prompt
    readonly property PromptAnswer answer: PromptAnswer { prompt: dialog.prompt }
    readonly property bool reachable: prompt.ceiling >= prompt.initialBid

    readonly property var _pass: ({ text: S.bidPass, action: () => answer.give(() => prompt.pass()) })
    readonly property var _declare: ({
        text: S.bidBid,
        action: () => answer.give(() => prompt.bid(prompt.value))
    })

    maxWidth: 300
    title: S.bidTitle
    buttons: !reachable ? [_pass] : prompt.mustOpen ? [_declare] : [_pass, _declare]

    Text {
        width: parent.width
        visible: dialog.reachable && dialog.prompt.startingHigh > 0
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: S.language, S.bidCurrentHigh(dialog.prompt.startingHigh)
        color: Skin.mutedText
        font.family: Skin.bodyFont
        font.pixelSize: 14
    }
    BidPad {
        width: parent.width
        visible: dialog.reachable
        min: dialog.prompt.initialBid
        max: dialog.prompt.ceiling
        value: dialog.prompt.value
        onChanged: next => dialog.prompt.value = next
    }
    Text {
        width: parent.width
        visible: !dialog.reachable
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: S.language, S.bidCannotReach(dialog.prompt.initialBid)
        color: Skin.text
        font.family: Skin.bodyFont
        font.pixelSize: 15
    }
}
