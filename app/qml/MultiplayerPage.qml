import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import BoardGames
import Ledrin.I18n
import Ledrin.Pages
import Ledrin.Ui

// The online screen: the entry form, connecting, the room's lobby and the online table. The
// controller holds every state and talks to the server; this page draws the state it is in and
// passes on the person's taps.
Item {
    id: page
    property string route
    readonly property var strings: KitStrings.current
    readonly property int stateForm: 0
    readonly property int stateConnecting: 1
    readonly property int stateLobby: 2
    readonly property int stateGame: 3
    readonly property bool inGame: controller.state === stateGame
    readonly property var game: controller.game
    readonly property var prompt: game ? game.currentPrompt : null
    // The stack's back action is the page's own: it leaves the room from the lobby.
    readonly property bool ownsBack: true

    MultiplayerPageController {
        id: controller
        dialogs: kitDialogs.host
        onNotice: text => toast.show(text)
        onCloseRequested: window.popToFirst()
        onChanged: page.attach()
    }
    KitDialogs { id: kitDialogs }

    // A new game object gets the table's size and starts loading; the driver waits for it.
    property var _attached: null
    function attach() {
        const fresh = controller.game
        if (!fresh || fresh === _attached)
            return
        _attached = fresh
        fresh.setScreenSize(table.width, table.height)
        fresh.load()
    }
    // The table takes the keyboard when the match starts; the entry form may have held it.
    onInGameChanged: if (inGame) Qt.callLater(() => table.forceActiveFocus())

    // The back arrow and the system back: leave the room from the lobby, ask before leaving a
    // match, close the page otherwise.
    function back() {
        if (inGame)
            controller.leaveGame()
        else
            controller.back()
    }

    SettingsScaffold {
        id: scaffold
        anchors.fill: parent
        visible: !page.inGame
        title: page.strings.onlineTitle
        onBackRequested: page.back()

        Column {
            width: parent.width
            spacing: 14
            visible: controller.state !== page.stateLobby

            Caption { text: S.mpDisplayName }
            TextField {
                objectName: "mp-name"
                width: parent.width
                text: controller.name
                placeholderText: S.mpDefaultName
                // The server keeps the first 32 characters of a name.
                maximumLength: 32
                enabled: controller.state === page.stateForm
                onTextEdited: controller.name = text
            }
            Caption { text: S.mpAiLevel }
            ChoiceChips {
                width: parent.width
                namePrefix: "mp-skill"
                current: controller.aiSkill
                options: [
                    { text: S.settingsDifficultyEasy, value: 0 },
                    { text: S.settingsDifficultyNormal, value: 1 },
                    { text: S.settingsDifficultyHard, value: 2 },
                    { text: S.settingsDifficultyMaster, value: 3 }
                ]
                onChosen: value => controller.aiSkill = value
            }
        }

        // The room actions, or the progress of the one under way.
        Column {
            width: parent.width
            spacing: 10
            visible: controller.state === page.stateForm

            RoomAction {
                objectName: "mp-create"
                text: page.strings.createRoom
                hint: page.strings.createRoomHint
                onClicked: controller.createRoom()
            }
            RoomAction {
                objectName: "mp-quick"
                text: page.strings.quickMatch
                hint: page.strings.quickMatchHint
                onClicked: controller.quickMatch()
            }
            Rectangle { width: parent.width; height: 1; color: Qt.rgba(1, 1, 1, 0.18) }
            Hint { text: page.strings.joinHint }
            Row {
                width: parent.width
                spacing: 10
                TextField {
                    id: codeField
                    objectName: "mp-code"
                    width: parent.width - joinButton.width - 10
                    anchors.verticalCenter: parent.verticalCenter
                    placeholderText: page.strings.roomCode
                    text: controller.code
                    font.capitalization: Font.AllUppercase
                    inputMethodHints: Qt.ImhUppercaseOnly | Qt.ImhNoPredictiveText
                    onTextEdited: controller.code = text
                    onAccepted: controller.join()
                }
                PillButton {
                    id: joinButton
                    objectName: "mp-join"
                    width: 140
                    height: 52
                    text: page.strings.join
                    onClicked: controller.join()
                }
            }
            Hint { text: page.strings.emptySeatNote }
        }

        Column {
            objectName: "mp-connecting"
            width: parent.width
            spacing: 14
            visible: controller.state === page.stateConnecting
            BusyIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                running: parent.visible
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: S.mpConnecting
                color: Skin.text
                font.family: Skin.bodyFont
                font.pixelSize: 17
            }
            Button {
                objectName: "mp-cancel"
                anchors.horizontalCenter: parent.horizontalCenter
                text: S.mpCancel
                flat: true
                onClicked: controller.cancel()
            }
        }

        Column {
            objectName: "mp-lobby"
            width: parent.width
            spacing: 14
            visible: controller.state === page.stateLobby

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: S.mpShareCode
                color: Skin.mutedText
                font.family: Skin.bodyFont
                font.pixelSize: 16
            }
            Row {
                objectName: "mp-room-code"
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 12
                Text {
                    text: controller.roomCode
                    color: Skin.gold
                    font.family: Skin.displayFont
                    font.pixelSize: 40
                    font.weight: Font.Black
                    font.letterSpacing: 6
                }
                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 28
                    height: 28
                    sourceSize: Qt.size(56, 56)
                    source: "qrc:/assets/images/icons/copy.svg"
                }
                TapHandler { onTapped: controller.copyCode() }
            }
            Repeater {
                model: controller.seats
                SeatRow { width: parent.width; row: modelData }
            }
            PillButton {
                objectName: "mp-start"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(360, parent.width)
                visible: controller.isHost
                text: S.mpStartGame
                onClicked: controller.startGame()
            }
            Hint {
                horizontalAlignment: Text.AlignHCenter
                text: controller.isHost ? S.mpStartGameHint : S.mpWaitingHost
            }
            Button {
                objectName: "mp-leave-room"
                anchors.horizontalCenter: parent.horizontalCenter
                text: S.mpLeaveRoom
                flat: true
                onClicked: controller.leaveRoom()
            }
        }
    }

    // The online table.
    Item {
        anchors.fill: parent
        visible: page.inGame

        GameTable {
            id: table
            anchors.fill: parent
            game: page.game
            overlayParent: page
            onScoreLogRequested: page.openScoreLog()
            prompts: promptOverlay
            onWidthChanged: if (page.game) page.game.setScreenSize(width, height)
            onHeightChanged: if (page.game) page.game.setScreenSize(width, height)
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
            footnote: controller.dealCheckText
            footnoteWarns: controller.dealCheckWarns
            onMainMenuRequested: controller.leaveGame()
        }

        Row {
            x: 12
            y: 12
            spacing: 8
            // The game-over overlay brings its own way on and needs the whole screen on a small one.
            visible: !(page.prompt && page.prompt.kind === "gameOver")
            TableButton {
                objectName: "menu-button"
                icon: "qrc:/assets/images/icons/menu.svg"
                tip: S.menuTitle
                onClicked: window.push("/", null, { runningGame: 2 })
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
        }

        Rectangle {
            objectName: "reconnecting-banner"
            anchors.centerIn: parent
            visible: controller.connectionLost && !controller.matchOver
            width: bannerRow.width + 40
            height: 52
            radius: 26
            color: Qt.rgba(0, 0, 0, 0.72)
            border.color: Skin.gold
            Row {
                id: bannerRow
                anchors.centerIn: parent
                spacing: 12
                BusyIndicator {
                    width: 28
                    height: 28
                    anchors.verticalCenter: parent.verticalCenter
                    running: parent.parent.visible
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: S.mpReconnecting
                    color: Skin.text
                    font.family: Skin.bodyFont
                    font.pixelSize: 16
                }
            }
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

    NoticeLine {
        id: toast
        objectName: "mp-notice"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
    }

    component Caption: Text {
        color: Skin.mutedText
        font.family: Skin.bodyFont
        font.pixelSize: 14
        font.weight: Font.Bold
    }
    component Hint: Text {
        width: parent.width
        wrapMode: Text.WordWrap
        color: Skin.mutedText
        font.family: Skin.bodyFont
        font.pixelSize: 14
    }
    component RoomAction: Column {
        id: action
        property alias text: button.text
        property alias hint: hintText.text
        signal clicked()
        width: parent.width
        spacing: 4
        PillButton {
            id: button
            objectName: action.objectName + "-button"
            width: Math.min(360, parent.width)
            onClicked: action.clicked()
        }
        Hint { id: hintText }
    }
    component SeatRow: Rectangle {
        id: seatRow
        property var row
        objectName: "mp-seat-" + row.badge
        height: 52
        radius: 12
        color: Qt.rgba(1, 1, 1, 0.06)
        border.color: row.isYou ? Skin.gold : Qt.rgba(1, 1, 1, 0.2)
        border.width: row.isYou ? 2 : 1
        Row {
            anchors.verticalCenter: parent.verticalCenter
            x: 12
            spacing: 12
            Rectangle {
                width: 32
                height: 32
                radius: 16
                color: Skin.goldDark
                Text {
                    anchors.centerIn: parent
                    text: seatRow.row.badge
                    color: Skin.text
                    font.family: Skin.bodyFont
                    font.pixelSize: 16
                    font.weight: Font.Bold
                }
            }
            Image {
                anchors.verticalCenter: parent.verticalCenter
                visible: seatRow.row.isComputer
                width: 22
                height: 22
                sourceSize: Qt.size(44, 44)
                source: "qrc:/assets/images/icons/robot.svg"
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: seatRow.row.name + (seatRow.row.isYou ? S.mpYouSuffix : "")
                color: Skin.text
                font.family: Skin.bodyFont
                font.pixelSize: 17
                font.weight: seatRow.row.isYou ? Font.Bold : Font.Normal
            }
            Image {
                anchors.verticalCenter: parent.verticalCenter
                visible: seatRow.row.isHost
                width: 20
                height: 20
                sourceSize: Qt.size(40, 40)
                source: "qrc:/assets/images/icons/star.svg"
            }
        }
    }
}
