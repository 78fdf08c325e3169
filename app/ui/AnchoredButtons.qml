import QtQuick
import Ledrin.I18n

// The bare buttons anchored on the table: OK for an acknowledgement (140 wide) and for taking the
// widow (180 wide), Undo and OK for confirming the give-away (300 wide).
Item {
    id: root

    property var prompt
    readonly property PromptAnswer answer: PromptAnswer { prompt: root.prompt }
    readonly property bool confirming: prompt.kind === "discardConfirm"
    // Enter, Return and Space press OK.
    readonly property Item defaultButton: okButton

    function ok() {
        answer.give(() => {
            switch (prompt.kind) {
            case "takeWidow": prompt.take(); break
            case "discardConfirm": prompt.confirm(); break
            default: prompt.ok()
            }
        })
    }

    implicitWidth: row.width
    implicitHeight: 38

    Row {
        id: row
        objectName: "prompt-frame"
        x: (root.width - width) / 2
        width: root.confirming ? 300 : root.prompt.kind === "takeWidow" ? 180 : 140
        spacing: 10
        DialogButton {
            visible: root.confirming
            width: (row.width - row.spacing) / 2
            text: S.commonUndo
            onClicked: root.answer.give(() => root.prompt.undo())
        }
        DialogButton {
            id: okButton
            width: root.confirming ? (row.width - row.spacing) / 2 : row.width
            text: S.commonOk
            onClicked: root.ok()
        }
    }
}
