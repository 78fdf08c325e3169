import QtQuick
import QtQuick.Controls
import BoardGames
import Ledrin.I18n
import Ledrin.Pages
import Ledrin.Table
import Ledrin.Ui

// The screen of a local match: the table filling the screen, the round buttons at the top left,
// the felt cover while a resumed hand catches up, and the current question over everything.
Page {
    id: page
    property string route
    readonly property var game: controller.game
    readonly property var prompt: game ? game.currentPrompt : null

    MainGamePageController {
        id: controller
        onGameChanged: page.attach()
        onAbortErrorChanged: if (abortError !== "") page.showAbortNotice()
        // Play goes on while saves fail (each decision tries again); the person learns that a
        // stop now would lose the moves since, and learns again when saving works once more.
        onSaveProblemChanged: {
            if (saveProblem === "")
                saveNotice.show(S.saveResumed, false)
            else
                onSaveStillFailing()
        }
        onSaveStillFailing: saveNotice.show(S.saveFailed(window.writeProblemText(saveProblem,
                                                                                 saveProblemDetail)),
                                            true)
    }

    // The controller's game, read from it directly: the page's own binding may not have
    // followed the change yet when this runs.
    function attach() {
        const fresh = controller.game
        if (!fresh) return
        fresh.setScreenSize(table.width, table.height)
        fresh.load()
        fresh.resumeQuestions()
    }
    Component.onCompleted: {
        controller.build()
        restartIfStale()
    }

    // A resumed match dealt under other agreements (or another difficulty) than the settings
    // name now cannot adopt them: say so, then deal a new match.
    function restartIfStale() {
        if (!controller.isStale()) return
        const notice = staleNotice.createObject(page, { title: S.rulesChangedTitle,
                                                         body: S.rulesChangedBody })
        notice.answered.connect(() => controller.restart())
        notice.closed.connect(notice.destroy)
        notice.open()
    }
    Component { id: staleNotice; AppDialog {} }

    // A match stopped by an error cannot go on: say so, with the error, and offer a new match or
    // the menu. Until the person chooses, the saved match stays as the error left it.
    function showAbortNotice() {
        const notice = staleNotice.createObject(page, {
            objectName: "match-aborted-notice",
            title: S.matchAbortedTitle,
            body: S.matchAbortedBody + "\n\n" + S.matchAbortedDetail(controller.abortError),
            confirmText: S.matchAbortedNewMatch,
            cancelText: S.gameOverMenu
        })
        notice.answered.connect(newMatch => newMatch ? controller.restart() : page.openMenu())
        notice.closed.connect(notice.destroy)
        notice.open()
    }

    GameTable {
        id: table
        anchors.fill: parent
        game: page.game
        prompts: promptOverlay
        overlayParent: page
        onScoreLogRequested: page.openScoreLog()
        onWidthChanged: if (page.game) page.game.setScreenSize(width, height)
        onHeightChanged: if (page.game) page.game.setScreenSize(width, height)
    }

    // Hides the table while a resumed hand is replayed at full speed.
    Felt {
        objectName: "resume-felt-cover"
        anchors.fill: parent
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
        anchors.fill: parent
        prompt: page.prompt
        anchorY: function (anchor, height, width) {
            return page.game ? page.game.anchorY(anchor, height, width) : 0
        }
        anchoredWidth: function () { return page.game ? page.game.anchoredWidth() : width }
        dialogTop: function (width) { return page.game ? page.game.dialogTop(width) : 0 }
        dialogBottom: function (width) { return page.game ? page.game.dialogBottom(width) : 0 }
        tableMoves: page.game ? page.game.tableMoves : 0
        offerRestart: true
        offerStatistics: true
        onMainMenuRequested: window.pop()
        onStatisticsRequested: window.push("/statistics")
        onPlayAgainRequested: controller.restart()
    }

    // Over the question's scrim: the menu, undo, the score log and the console stay in reach while
    // a question is asked. The end of the match is the exception: its overlay covers them, and
    // only its own actions answer.
    Row {
        objectName: "table-buttons"
        x: 12
        y: 12
        z: promptOverlay.gameOver ? -1 : 0
        enabled: !promptOverlay.gameOver
        spacing: 8
        // The game-over overlay brings its own way on and needs the whole screen on a small one.
        visible: !(page.prompt && page.prompt.kind === "gameOver")
        TableButton {
            objectName: "menu-button"
            icon: "qrc:/assets/images/icons/menu.svg"
            tip: S.menuTitle
            onClicked: page.openMenu()
        }
        TableButton {
            objectName: "undo-button"
            available: page.game !== null && page.game.undoAvailable
            icon: "qrc:/assets/images/icons/undo.svg"
            tip: S.actionUndo
            onClicked: controller.undo()
        }
        TableButton {
            objectName: "score-log-button"
            visible: !(page.prompt && page.prompt.kind === "gameOver")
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
        // Never automatic: the advisor works only when asked, and its choice is only highlighted.
        TableButton {
            objectName: "hint-button"
            available: page.game !== null && page.game.hintState !== "none"
            icon: "qrc:/assets/images/icons/hint.svg"
            tip: S.hintTip
            busy: page.game !== null && page.game.hintState === "thinking"
            onClicked: page.game.requestHint()
        }
        // The test console, on test installations once it is unlocked; a developer tool, so its
        // texts stay English.
        TableButton {
            objectName: "cheats-button"
            visible: controller.cheatBoard !== null
            icon: "qrc:/assets/images/icons/cheats.svg"
            tip: "Cheats"
            onClicked: cheatSheet.createObject(page)
        }
    }

    // The undo button from the keyboard too; the table keeps the arrows and Enter for the cards.
    Shortcut {
        sequence: StandardKey.Undo
        enabled: page.game !== null && page.game.undoAvailable
        onActivated: controller.undo()
    }

    NoticeLine {
        id: saveNotice
        objectName: "save-notice"
        showFor: 8000
        // Over the opponents' card backs, never their names; it takes no taps.
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: 6
    }

    Component {
        id: cheatSheet
        CheatSheet {
            anchors.fill: parent
            board: controller.cheatBoard
            onClosed: destroy()
            onRestartRound: seat => controller.restartRound(seat)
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

    // The menu: back to the main menu, where the saved match can be resumed. A match whose
    // agreements changed meanwhile starts again when it is resumed (restartIfStale).
    function openMenu() { window.pop() }
}
