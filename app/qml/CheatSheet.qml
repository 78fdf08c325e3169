import QtQuick
import QtQuick.Controls
import BoardGames

// The test console: a bottom sheet over the table that edits the running match through the game
// page's cheat board. It draws the board's state and forwards taps; its texts are the developers'
// own and stay English. The grabber and the header drag the sheet between 40 % and 95 % of the
// screen. A tap on the barrier closes it (`closed`; whoever opened it removes it); the redeal
// action closes it and then asks the page to restart the hand (`restartRound`).
Item {
    id: sheet
    objectName: "cheat-sheet"

    property var board: null
    signal restartRound(int seat)
    signal closed()

    readonly property real minFraction: 0.4
    readonly property real maxFraction: 0.95
    property real fraction: 0.85

    readonly property bool usable: board !== null && board.usable
    readonly property var seats: board ? board.seats : []

    property bool _closing: false
    function close() {
        if (_closing)
            return
        _closing = true
        closed()
    }
    // The page dropped the board (a restart, an undo, a redeal): nothing is left to edit.
    onBoardChanged: if (!board) close()

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.55)
    }
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onClicked: sheet.close()
        onWheel: wheel => wheel.accepted = true
    }

    Item {
        id: panel
        anchors.bottom: parent.bottom
        width: parent.width
        height: Math.round(sheet.height * sheet.fraction)
        clip: true

        // A tap on the sheet stays on it.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            onWheel: wheel => wheel.accepted = true
        }
        // The border colour shows 2 above the fill; both reach below the bottom edge, so only the
        // top corners are rounded.
        Rectangle {
            width: parent.width
            height: parent.height + 18
            radius: 18
            color: "#85404E"
        }
        Rectangle {
            y: 2
            width: parent.width
            height: parent.height + 18
            radius: 18
            color: "#5A2632"
        }

        Column {
            id: top
            x: 16
            y: 10
            width: parent.width - 32
            spacing: 12
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 42
                height: 4
                radius: 2
                color: Qt.rgba(1, 1, 1, 0.3)
            }
            Item {
                width: parent.width
                height: Math.max(title.implicitHeight, badge.height)
                Text {
                    id: title
                    anchors.verticalCenter: parent.verticalCenter
                    text: "CHEATS"
                    color: "#E0B15C"
                    font.family: Skin.displayFont
                    font.pixelSize: 20
                    font.weight: Font.ExtraBold
                    font.letterSpacing: 1.6
                }
                Rectangle {
                    id: badge
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: badgeText.implicitWidth + 14
                    height: badgeText.implicitHeight + 6
                    radius: 4
                    color: "#A9762B"
                    Text {
                        id: badgeText
                        anchors.centerIn: parent
                        text: "TEST BUILD"
                        color: "#2A1218"
                        font.family: Skin.bodyFont
                        font.pixelSize: 11
                        font.weight: Font.Bold
                        font.letterSpacing: 0.8
                    }
                }
            }
        }
        // Dragging the grabber or the header resizes the sheet.
        MouseArea {
            objectName: "cheat-sheet-grabber"
            width: parent.width
            height: top.y + top.height + 6
            property real startY
            property real startFraction
            onPressed: mouse => {
                startY = mapToItem(sheet, mouse.x, mouse.y).y
                startFraction = sheet.fraction
            }
            onPositionChanged: mouse => {
                const moved = mapToItem(sheet, mouse.x, mouse.y).y - startY
                sheet.fraction = Math.max(sheet.minFraction,
                                          Math.min(sheet.maxFraction,
                                                   startFraction - moved / sheet.height))
            }
        }

        Flickable {
            id: list
            anchors.top: top.bottom
            anchors.topMargin: 12
            anchors.bottom: parent.bottom
            width: parent.width
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            contentWidth: width
            contentHeight: body.height + 28
            ScrollIndicator.vertical: ScrollIndicator {}

            Column {
                id: body
                x: 16
                width: list.width - 32
                spacing: 10

                Note {
                    width: parent.width
                    visible: !sheet.usable
                    text: "No local engine to move. The cheats work in a single-player match; "
                          + "online, the match belongs to the server."
                }

                Repeater {
                    model: sheet.usable ? sheet.seats.length : 0
                    delegate: Column {
                        id: seatSection
                        required property int index
                        readonly property var seat: sheet.seats[index] || ({})
                        width: body.width
                        spacing: 8

                        SectionTitle { text: seatSection.seat.name || "" }
                        Stepper {
                            key: "score"
                            seat: seatSection.index
                            label: "score"
                            value: seatSection.seat.score || 0
                            changes: [-50, -5, 5, 50]
                            onApply: value => sheet.board.setScore(seatSection.index, value)
                        }
                        Toggle {
                            key: "barrel-" + seatSection.index
                            label: "on the barrel"
                            note: "sets the score to exactly " + sheet.board.barrelThreshold
                            on: seatSection.seat.onBarrel || false
                            onSwitched: on => sheet.board.setOnBarrel(seatSection.index, on)
                        }
                        Stepper {
                            key: "barrel-tries"
                            seat: seatSection.index
                            label: "barrel tries"
                            note: "shown on the barrel marker once it is above zero"
                            minimum: 0
                            value: seatSection.seat.barrelTries || 0
                            changes: [-1, 1]
                            onApply: value => sheet.board.setBarrelTries(seatSection.index, value)
                        }
                        Stepper {
                            key: "bolts"
                            seat: seatSection.index
                            label: "bolts"
                            minimum: 0
                            value: seatSection.seat.bolts || 0
                            changes: [-1, 1]
                            onApply: value => sheet.board.setBolts(seatSection.index, value)
                        }
                        Stepper {
                            key: "passes"
                            seat: seatSection.index
                            label: "passes"
                            minimum: 0
                            value: seatSection.seat.passes || 0
                            changes: [-1, 1]
                            onApply: value => sheet.board.setPasses(seatSection.index, value)
                        }
                        ActionRow {
                            objectName: "cheat-redeal-" + seatSection.index
                            label: "redeal this round, good cards here"
                            note: "restarts the deal from the scores as they stand"
                            onClicked: {
                                const seat = seatSection.index
                                sheet.close()
                                sheet.restartRound(seat)
                            }
                        }
                    }
                }

                Column {
                    visible: sheet.usable
                    width: parent.width
                    spacing: 8

                    SectionTitle { text: "TABLE" }
                    Toggle {
                        key: "peek"
                        label: "peek at every hand"
                        note: "turns the opponents' cards and the widow face-up"
                        on: sheet.board !== null && sheet.board.peeking
                        onSwitched: on => sheet.board.peeking = on
                    }
                    Toggle {
                        key: "golden"
                        label: "golden deal next"
                        note: "doubles what everybody scores on the next hand"
                        on: sheet.board !== null && sheet.board.goldenNextDeal
                        onSwitched: on => sheet.board.goldenNextDeal = on
                    }
                    Labelled {
                        width: parent.width
                        label: "end this round now"
                        note: "Plays the rest of the deal out on autopilot and scores it as though "
                              + "it had ended this way. The barrel, the traps and the bolt "
                              + "penalties all apply as usual. The round-over summary is skipped "
                              + "— read the hand in the score log."
                    }
                    Flow {
                        width: parent.width
                        spacing: 8
                        enabled: sheet.board !== null && !sheet.board.endingRound
                        Repeater {
                            model: [{ key: "made", text: "declarer made it", ending: "madeContract" },
                                    { key: "failed", text: "declarer failed", ending: "failedContract" },
                                    { key: "gave-up", text: "declarer gave up", ending: "distributed" }]
                            delegate: Chip {
                                required property var modelData
                                objectName: "cheat-end-" + modelData.key
                                text: modelData.text
                                onClicked: sheet.board.endRoundAs(modelData.ending)
                            }
                        }
                    }
                    ActionRow {
                        objectName: "cheat-forget"
                        label: "forget the counters this console set"
                        note: "puts the bolt and pass markers back to what the match history says, "
                              + "and takes the peek off. Scores are the match itself and are left "
                              + "where they are."
                        onClicked: sheet.board.reset()
                    }
                }
            }
        }
    }

    component SectionTitle: Text {
        topPadding: 8
        color: "#E0B15C"
        font.family: Skin.bodyFont
        font.pixelSize: 14
        font.weight: Font.Bold
        font.letterSpacing: 1.2
    }

    component Note: Text {
        color: Qt.rgba(1, 1, 1, 0.6)
        font.family: Skin.bodyFont
        font.pixelSize: 12
        wrapMode: Text.Wrap
    }

    component Labelled: Column {
        id: labelled
        property string label
        property string note
        spacing: 2
        Text {
            width: parent.width
            text: labelled.label
            color: "#F3F1E9"
            font.family: Skin.bodyFont
            font.pixelSize: 15
            wrapMode: Text.Wrap
        }
        Note {
            width: parent.width
            visible: labelled.note !== ""
            text: labelled.note
        }
    }

    // A rounded chip; a disabled one is dimmed and ignores taps.
    component Chip: Rectangle {
        id: chip
        property string text
        signal clicked()
        width: Math.max(44, caption.implicitWidth + 20)
        height: 34
        radius: 17
        color: area.pressed ? "#A9762B" : "#6E3340"
        border.color: "#E0B15C"
        border.width: 1
        opacity: enabled ? 1 : 0.4
        Text {
            id: caption
            anchors.centerIn: parent
            text: chip.text
            color: "#F3F1E9"
            font.family: Skin.bodyFont
            font.pixelSize: 14
            font.weight: Font.DemiBold
        }
        MouseArea {
            id: area
            anchors.fill: parent
            onClicked: chip.clicked()
        }
    }

    // A labelled integer: a field that takes a typed number and one chip per quick change. What
    // either gives is raised to `minimum` when there is one, then applied.
    component Stepper: Row {
        id: stepper
        property string key
        property int seat
        property string label
        property string note
        property int value
        property var minimum: undefined
        property var changes: []
        signal apply(int value)
        spacing: 8

        function submit(wanted) {
            apply(minimum === undefined ? wanted : Math.max(minimum, wanted))
        }

        Labelled {
            anchors.verticalCenter: parent.verticalCenter
            width: 92
            label: stepper.label
            note: stepper.note
        }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 64
            height: 34
            radius: 6
            color: "#3E1820"
            border.color: field.activeFocus ? "#E0B15C" : "#85404E"
            TextInput {
                id: field
                objectName: "cheat-" + stepper.key + "-" + stepper.seat + "-field"
                anchors.fill: parent
                anchors.leftMargin: 6
                anchors.rightMargin: 6
                horizontalAlignment: TextInput.AlignHCenter
                verticalAlignment: TextInput.AlignVCenter
                color: "#F3F1E9"
                selectionColor: "#A9762B"
                font.family: Skin.bodyFont
                font.pixelSize: 15
                selectByMouse: true
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                text: String(stepper.value)
                onAccepted: {
                    const typed = text.trim()
                    if (/^[+-]?\d+$/.test(typed))
                        stepper.submit(parseInt(typed, 10))
                    text = Qt.binding(() => String(stepper.value))
                }
            }
        }
        Repeater {
            model: stepper.changes
            delegate: Chip {
                required property int modelData
                anchors.verticalCenter: parent.verticalCenter
                objectName: "cheat-" + stepper.key + "-" + stepper.seat
                            + (modelData > 0 ? "-plus" : "-minus") + Math.abs(modelData)
                text: (modelData > 0 ? "+" : "") + modelData
                onClicked: stepper.submit(stepper.value + modelData)
            }
        }
    }

    // A labelled switch that shows `on` and reports a flip; the board's answer decides what it
    // shows next.
    component Toggle: Item {
        id: toggle
        property string key
        property string label
        property string note
        property bool on
        signal switched(bool on)
        width: parent.width
        height: Math.max(texts.height, control.height)

        Labelled {
            id: texts
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - control.width - 8
            label: toggle.label
            note: toggle.note
        }
        Switch {
            id: control
            objectName: "cheat-" + toggle.key
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            checked: toggle.on
            onToggled: {
                toggle.switched(checked)
                checked = Qt.binding(() => toggle.on)
            }
        }
    }

    // A tappable row with a label and a note.
    component ActionRow: Rectangle {
        id: action
        property string label
        property string note
        signal clicked()
        width: parent.width
        height: texts.height + 16
        radius: 8
        color: area.pressed ? "#6E3340" : "#4A1E28"
        border.color: "#85404E"
        Labelled {
            id: texts
            x: 10
            y: 8
            width: parent.width - 20
            label: action.label
            note: action.note
        }
        MouseArea {
            id: area
            anchors.fill: parent
            onClicked: action.clicked()
        }
    }
}
