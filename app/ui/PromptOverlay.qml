import QtQuick

// The game page's layer for the current question: picks the view for the prompt's kind and sets
// it on a scrim that swallows taps. Dialogs sit over a 40 % scrim, centred in the band between the
// opponents' plates and the hand's corner indices (and scroll inside it when it is short), so the
// scores and the hand stay readable while the person decides; the bid pad, the buttons and the
// panel that belong to the table sit at the top centre, pushed down to their anchor under the
// trick row, over a 12 % one. The game-over overlay covers the screen by itself. Every new prompt
// gets a freshly made view, so its buttons start disarmed.
Item {
    id: overlay
    objectName: "prompt-overlay"

    property var prompt: null
    // The page's function (anchor index, height and width of the view) → y of the view's top
    // there, and its function () → the widest a view under the trick row may be and still pass
    // beside the person's plate.
    property var anchorY: function (anchor, height, width) { return 0 }
    property var anchoredWidth: function () { return width }
    // The page's function (width) → the highest top of a dialog that wide, centred on the table.
    property var dialogTop: function (width) { return 0 }
    property var dialogBottom: function (width) { return height }
    // Changes whenever the table moves, and with it where the anchors lie.
    property int tableMoves: 0
    property bool offerRestart: false
    // The game-over overlay offers the statistics (local matches, which the archive keeps).
    property bool offerStatistics: false
    // The game-over overlay's line under the standings.
    property string footnote: ""
    property bool footnoteWarns: false
    property real safeLeft: 0
    property real safeTop: 0
    property real safeRight: 0
    property real safeBottom: 0
    signal mainMenuRequested()
    signal playAgainRequested()
    signal statisticsRequested()

    readonly property var _views: ({
        "bid": "BidDialog.qml",
        "raise": "RaiseDialog.qml",
        "distribute": "DistributeDialog.qml",
        "hiddenGame": "HiddenGameDialog.qml",
        "unhide": "UnhidePanel.qml",
        "acknowledge": "AnchoredButtons.qml",
        "takeWidow": "AnchoredButtons.qml",
        "discardConfirm": "AnchoredButtons.qml",
        "auctionWon": "AuctionWonDialog.qml",
        "roundOver": "RoundOverDialog.qml",
        "gameOver": "GameOverOverlay.qml"
    })
    readonly property int belowTableCards: 0

    readonly property string kind: prompt ? prompt.kind : ""
    readonly property bool gameOver: kind === "gameOver"
    // -1: not anchored.
    readonly property int anchor: {
        switch (kind) {
        case "bid":
        case "discardConfirm":
        case "takeWidow":
        case "unhide":
            return belowTableCards
        case "acknowledge":
            return prompt.anchor
        default:
            return -1
        }
    }
    readonly property bool anchored: anchor >= 0
    readonly property real anchorTop: anchored ? (tableMoves, anchorY(anchor, viewLoader.height, _viewWidth)) : 0
    readonly property real _viewWidth: viewLoader.item ? (viewLoader.item.frameWidth || viewLoader.item.implicitWidth) : 0
    // The band a dialog keeps to; the whole screen before the table is laid out.
    // A dialog's frame is its implicit width less the 24 of air on either side.
    readonly property real _dialogWidth: viewLoader.item ? viewLoader.item.implicitWidth - 48 : width
    readonly property real bandTop: (tableMoves, Math.max(0, dialogTop(_dialogWidth)))
    readonly property real tableBandBottom: {
        const bottom = (tableMoves, dialogBottom(_dialogWidth))
        return bottom > bandTop ? Math.min(height, bottom) : height
    }
    // Where the band is too short for the dialog's title and buttons even closed up, it reaches
    // down over the hand rather than cut them off.
    readonly property real bandBottom: {
        const least = viewLoader.item && viewLoader.item.minimumHeight !== undefined
                      ? bandTop + viewLoader.item.minimumHeight : 0
        return Math.min(height, Math.max(tableBandBottom, least))
    }
    // The view on screen for the current prompt, or null.
    readonly property Item view: gameOver ? fullLoader.item : viewLoader.item

    visible: prompt !== null && prompt !== undefined

    onPromptChanged: _rebuild()
    Component.onCompleted: _rebuild()

    // Reads the prompt itself: the properties derived from it may not have caught up yet.
    function _rebuild() {
        _keyChoice = -1
        viewLoader.source = ""
        fullLoader.source = ""
        flick.contentY = 0
        if (!prompt)
            return
        const file = _views[prompt.kind]
        if (!file) {
            console.warn("PromptOverlay: no view for prompt kind", prompt.kind)
            return
        }
        if (prompt.kind === "gameOver")
            fullLoader.setSource(Qt.resolvedUrl(file), {
                "summary": prompt.summary,
                "offerRestart": offerRestart,
                "offerStatistics": offerStatistics,
                "footnote": footnote,
                "footnoteWarns": footnoteWarns,
                "safeLeft": safeLeft,
                "safeTop": safeTop,
                "safeRight": safeRight,
                "safeBottom": safeBottom
            })
        else
            viewLoader.setSource(Qt.resolvedUrl(file), { "prompt": prompt })
    }

    // A key pressed at the table while a question is on screen; true when the question took it.
    // The view's own keys come first (the bid pad's); then Enter, Return and Space press its
    // default button, through the button's tap guard as a tap would.
    // Tab and Shift+Tab (and, in a dialog, the arrows left and right) move a ring from button to
    // button, and Enter presses the ringed one instead. The end of the match takes every key, so
    // nothing under it moves; Escape is its Main Menu once the actions are on screen.
    function pressKey(event) {
        if (gameOver) {
            const over = fullLoader.item
            if (over && over.actionsShown
                    && (event.key === Qt.Key_Escape || event.key === Qt.Key_Back))
                over._choose(over.mainMenuRequested)
            // Tab and Shift+Tab still walk the overlay's own actions, which are the only stops.
            return event.key !== Qt.Key_Tab && event.key !== Qt.Key_Backtab
        }
        const shown = viewLoader.item
        if (!shown)
            return false
        if (shown.pressKey && shown.pressKey(event))
            return true
        const buttons = _buttonsOf(shown)
        const forward = event.key === Qt.Key_Tab || (!anchored && event.key === Qt.Key_Right)
        const backward = event.key === Qt.Key_Backtab || (!anchored && event.key === Qt.Key_Left)
        if ((forward || backward) && buttons.length > 0) {
            const from = _keyChoice >= 0 ? _keyChoice : Math.max(0, buttons.indexOf(shown.defaultButton))
            _ring(buttons, (from + (backward ? buttons.length - 1 : 1)) % buttons.length)
            return true
        }
        const activates = event.key === Qt.Key_Return || event.key === Qt.Key_Enter
                          || event.key === Qt.Key_Space
        if (!activates)
            return false
        const chosen = _keyChoice >= 0 && _keyChoice < buttons.length ? buttons[_keyChoice]
                                                                       : shown.defaultButton
        if (!chosen)
            return false
        chosen.activate()
        return true
    }

    // The ring's place among the shown view's buttons; -1 until a key moves it.
    property int _keyChoice: -1
    // The view's answer buttons in reading order (their order in the item tree).
    function _buttonsOf(item) {
        let found = []
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i]
            if (!child.visible)
                continue
            if (child.keyFocus !== undefined && child.activate !== undefined && child.enabled)
                found.push(child)
            else
                found = found.concat(_buttonsOf(child))
        }
        return found
    }
    function _ring(buttons, index) {
        _keyChoice = index
        for (let i = 0; i < buttons.length; ++i)
            buttons[i].keyFocus = i === index
    }

    // The match is over: acknowledge it (unless that already happened), then leave or restart.
    function _acknowledgeGameOver() {
        if (prompt && !prompt.answered)
            prompt.ok()
    }

    Rectangle {
        id: scrim
        anchors.fill: parent
        visible: viewLoader.item !== null
        color: Qt.rgba(0, 0, 0, overlay.anchored ? 0.12 : 0.4)

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            onWheel: wheel => wheel.accepted = true
        }
        Flickable {
            id: flick
            x: 0
            y: overlay.anchored ? 0 : overlay.bandTop
            width: parent.width
            height: overlay.anchored ? parent.height : overlay.bandBottom - overlay.bandTop
            clip: interactive
            contentWidth: width
            contentHeight: overlay.anchored ? height : Math.max(height, viewLoader.height)
            interactive: !overlay.anchored && contentHeight > height
            boundsBehavior: Flickable.StopAtBounds

            Loader {
                id: viewLoader
                width: flick.width
                height: item ? item.implicitHeight : 0
                y: overlay.anchored ? overlay.anchorTop : Math.max(0, (flick.height - height) / 2)
                // A dialog fits its body to the band and scrolls it there, keeping its buttons in
                // sight.
                onLoaded: {
                    if (!overlay.anchored && item.availableHeight !== undefined)
                        item.availableHeight = Qt.binding(() => overlay.bandBottom - overlay.bandTop)
                    if (!overlay.anchored && item.roomOnTable !== undefined)
                        item.roomOnTable = Qt.binding(() => overlay.tableBandBottom - overlay.bandTop)
                    if (overlay.anchored && item.besidePlateWidth !== undefined)
                        item.besidePlateWidth = Qt.binding(() => (overlay.tableMoves, overlay.anchoredWidth()))
                }
            }
        }
    }

    Loader {
        id: fullLoader
        anchors.fill: parent
    }
    // Later changes of what the page supplies reach the game-over overlay too.
    Binding { target: fullLoader.item; when: fullLoader.item !== null; property: "offerRestart"; value: overlay.offerRestart }
    Binding { target: fullLoader.item; when: fullLoader.item !== null; property: "offerStatistics"; value: overlay.offerStatistics }
    Binding { target: fullLoader.item; when: fullLoader.item !== null; property: "footnote"; value: overlay.footnote }
    Binding { target: fullLoader.item; when: fullLoader.item !== null; property: "footnoteWarns"; value: overlay.footnoteWarns }
    Binding { target: fullLoader.item; when: fullLoader.item !== null; property: "safeLeft"; value: overlay.safeLeft }
    Binding { target: fullLoader.item; when: fullLoader.item !== null; property: "safeTop"; value: overlay.safeTop }
    Binding { target: fullLoader.item; when: fullLoader.item !== null; property: "safeRight"; value: overlay.safeRight }
    Binding { target: fullLoader.item; when: fullLoader.item !== null; property: "safeBottom"; value: overlay.safeBottom }
    Connections {
        target: fullLoader.item
        ignoreUnknownSignals: true
        function onMainMenuRequested() {
            overlay._acknowledgeGameOver()
            overlay.mainMenuRequested()
        }
        function onPlayAgainRequested() {
            overlay._acknowledgeGameOver()
            overlay.playAgainRequested()
        }
        // The overlay stays: the statistics page opens over it and comes back to it.
        function onStatisticsRequested() { overlay.statisticsRequested() }
    }
}
