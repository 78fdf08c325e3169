import QtQuick
import BoardGames
import Ledrin.I18n

// Whether to play the hand dark, at the doubled hidden contract, without seeing the widow.
PromptDialog {
    id: dialog

    property var prompt
    readonly property PromptAnswer answer: PromptAnswer { prompt: dialog.prompt }

    maxWidth: 300
    title: S.hiddenTitle
    // A dark game is a bold choice: a key alone plays the hand normally.
    defaultButtonIndex: 0
    buttons: [
        { text: S.hiddenNo, action: () => answer.give(() => prompt.playNormally()) },
        { text: S.hiddenYes, action: () => answer.give(() => prompt.playDark()) }
    ]

    Text {
        width: parent.width
        wrapMode: Text.WordWrap
        text: S.language, S.hiddenExplain(dialog.prompt.hiddenContract)
        color: Skin.text
        lineHeight: 1.2
        font.family: Skin.bodyFont
        font.pixelSize: 14
    }
}
