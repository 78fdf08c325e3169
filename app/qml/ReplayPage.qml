import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import BoardGames
import Ledrin.I18n
import Ledrin.Pages
import Ledrin.Table
import Ledrin.Ui

// A finished match shown again on the real table, every hand face up. The controller replays the
// stored decisions with the engine; this page draws the table and the step bar under it.
Page {
    id: page
    property string route
    property string matchId
    readonly property var game: controller.game
    // Notices close by themselves; the game-over overlay belongs to a match being played.
    readonly property var prompt: game && game.currentPrompt && game.currentPrompt.kind !== "gameOver"
                                  ? game.currentPrompt : null
    background: Rectangle { color: "#087F32" }

    ReplayPageController {
        id: controller
        onGameChanged: page.attach()
    }

    function attach() {
        const fresh = controller.game
        if (!fresh) return
        fresh.setScreenSize(table.width, table.height)
        fresh.load()
        fresh.resumeQuestions()
    }
    Component.onCompleted: controller.open(matchId)

    GameTable {
        id: table
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: stepBar.top
        game: page.game
        prompts: promptOverlay
        overlayParent: page
        onScoreLogRequested: page.openScoreLog()
        onWidthChanged: if (page.game) page.game.setScreenSize(width, height)
        onHeightChanged: if (page.game) page.game.setScreenSize(width, height)
    }

    // Hides the table while the decisions before the point shown are made at full speed.
    Felt {
        anchors.fill: table
        visible: page.game !== null && page.game.catchingUp
        grain: false
        readonly property var felt: page.game ? page.game.background : null
        inner: felt ? felt.inner : "#0DB24A"
        outer: felt ? felt.outer : "#087F32"
        center: felt ? felt.center : Qt.point(width / 2, 200)
        radius: felt ? felt.radius : 600
    }

    PromptOverlay {
        id: promptOverlay
        anchors.fill: table
        prompt: page.prompt
        anchorY: function (anchor, height, width) {
            return page.game ? page.game.anchorY(anchor, height, width) : 0
        }
        anchoredWidth: function () { return page.game ? page.game.anchoredWidth() : width }
        dialogTop: function (width) { return page.game ? page.game.dialogTop(width) : 0 }
        dialogBottom: function (width) { return page.game ? page.game.dialogBottom(width) : 0 }
        tableMoves: page.game ? page.game.tableMoves : 0
    }

    Row {
        x: 12
        y: 12
        spacing: 8
        TableButton {
            objectName: "replay-back-button"
            icon: "qrc:/assets/images/icons/menu.svg"
            tip: KitStrings.current.back
            onClicked: window.pop()
        }
        TableButton {
            objectName: "score-log-button"
            available: page.game !== null
            icon: "qrc:/assets/images/icons/score_log.svg"
            tip: S.scoreLogTitle
            onClicked: page.openScoreLog()
        }
        TableButton {
            objectName: "last-trick-button"
            available: page.game !== null && page.game.hasLastTrick
            icon: "qrc:/assets/images/icons/last_trick.svg"
            tip: S.lastTrickTitle
            onClicked: table.showLastTrick()
        }
    }

    TableButton {
        objectName: "replay-export-button"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        available: controller.opened
        icon: "qrc:/assets/images/icons/export.svg"
        tip: S.replayExport
        onClicked: {
            const suggested = controller.suggestedExportFile()
            exportDialog.currentFolder = suggested.toString().replace(/\/[^\/]*$/, "")
            exportDialog.selectedFile = suggested
            exportDialog.open()
        }
    }

    function openScoreLog() { scoreLog.createObject(page, { history: page.game.scoreLog() }) }

    Component {
        id: scoreLog
        ScoreLogDialog {
            anchors.fill: parent
            onClosed: destroy()
        }
    }

    // The step bar: where the replay stands, what stopped it, and the steps.
    Rectangle {
        id: stepBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: steps.height + caption.height + (note.visible ? note.height : 0) + 20
        color: Skin.panelBottom

        Text {
            id: caption
            objectName: "replay-position"
            y: 6
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: S.language, controller.opened
                  ? S.replayPosition(controller.hand + 1, controller.handCount, controller.decision,
                                     controller.decisionCount)
                  : ""
            color: Skin.text
            font.family: Skin.bodyFont
            font.pixelSize: 14
        }
        Text {
            id: note
            objectName: "replay-note"
            y: caption.y + caption.height + 2
            x: 12
            width: parent.width - 24
            visible: text !== ""
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: {
                S.language
                switch (controller.state) {
                case "diverged": return S.replayDiverges(controller.hand + 1)
                case "ended": return controller.recordComplete ? S.replayMatchOver : S.replayRecordEnds
                case "closed": return S.replayNotFound
                default: return ""
                }
            }
            color: controller.state === "ended" ? Skin.gold : Skin.error
            font.family: Skin.bodyFont
            font.pixelSize: 13
            font.weight: Font.Bold
        }
        Row {
            id: steps
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 6
            spacing: 10
            readonly property bool playing: controller.state === "playing"
            TableButton {
                objectName: "replay-hand-start"
                icon: "qrc:/assets/images/icons/hand_start.svg"
                tip: S.replayPreviousHand
                available: controller.opened && (controller.hand > 0 || controller.decision > 0)
                onClicked: controller.previousHand()
            }
            TableButton {
                objectName: "replay-step-back"
                icon: "qrc:/assets/images/icons/step_back.svg"
                tip: S.replayBack
                available: controller.opened && (controller.hand > 0 || controller.decision > 0)
                onClicked: controller.back()
            }
            TableButton {
                objectName: "replay-step-forward"
                icon: "qrc:/assets/images/icons/step_forward.svg"
                tip: S.replayForward
                available: steps.playing && controller.decision < controller.decisionCount
                onClicked: controller.forward()
            }
            TableButton {
                objectName: "replay-next-trick"
                icon: "qrc:/assets/images/icons/trick_forward.svg"
                tip: S.replayNextTrick
                available: steps.playing
                onClicked: controller.nextTrick()
            }
            TableButton {
                objectName: "replay-next-hand"
                icon: "qrc:/assets/images/icons/hand_forward.svg"
                tip: S.replayNextHand
                available: controller.opened && controller.hand + 1 < controller.handCount
                onClicked: controller.nextHand()
            }
        }
    }

    FileDialog {
        id: exportDialog
        objectName: "replay-export-dialog"
        fileMode: FileDialog.SaveFile
        nameFilters: ["JSON (*.json)"]
        // Named outright: the dialog of Qt's own, used where the desktop offers none, lists every
        // file and labels its button "Open" unless told the filter and the label.
        selectedNameFilter.index: 0
        acceptLabel: S.fileSave
        onAccepted: {
            const error = controller.exportTo(selectedFile)
            notice.show(error === "" ? S.replayExported(selectedFile.toString().replace("file://", ""))
                                     : S.replayExportFailed(error), error !== "")
        }
    }

    NoticeLine {
        id: notice
        objectName: "replay-notice"
        showFor: 5000
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: stepBar.top
        anchors.bottomMargin: 8
    }
}
