import QtQuick
import BoardGames
import Ledrin.I18n

// The auction question, laid on the table under the widow so that the hand, the widow and the
// plates stay in sight while the person weighs a bid. With a reachable bid: the current high
// contract, a bid pad from the initial bid to the ceiling, Pass (unless the player must open) and
// Declare. Without one: why, and Pass alone. The parts run in one row and wrap on a narrow screen.
Item {
    id: dialog

    property var prompt
    readonly property PromptAnswer answer: PromptAnswer { prompt: dialog.prompt }
    readonly property bool reachable: prompt.ceiling >= prompt.initialBid

    readonly property var _pass: ({
        text: S.bidPass,
        hinted: prompt.hint === "pass",
        action: () => answer.give(() => prompt.pass())
    })
    readonly property var _declare: ({
        text: S.bidBid,
        hinted: prompt.hint === "bid",
        action: () => answer.give(() => prompt.bid(prompt.value))
    })
    readonly property var buttons: !reachable ? [_pass] : prompt.mustOpen ? [_declare] : [_pass, _declare]
    // Enter, Return and Space press the last button: Declare, or Pass when no bid is in reach.
    readonly property Item defaultButton: buttonRepeater.count > 0
                                          ? buttonRepeater.itemAt(buttonRepeater.count - 1) : null

    // The pad's keys: the digits, + and – (and the arrows up and down).
    function pressKey(event) {
        return reachable && pad.pressKey(event)
    }

    // The widest the row may be and still pass beside the person's plate; the overlay sets it.
    property real besidePlateWidth: Number.POSITIVE_INFINITY
    readonly property real frameWidth: frame.width
    // The width the parts take side by side; a narrower screen wraps them.
    readonly property real _oneRowWidth: {
        let total = 2 * parts.padding - parts.spacing
        for (let i = 0; i < parts.children.length; ++i)
            if (parts.children[i].visible)
                total += parts.children[i].implicitWidth + parts.spacing
        return total
    }
    // The highest contract is on the bidder's bubble too: where the line alone would make the row
    // wrap or reach the person's plate, the row goes without it.
    readonly property real _roomForOneRow: Math.min(width - 24, besidePlateWidth)
    readonly property real _padRowWidth: 2 * parts.padding + pad.implicitWidth + parts.spacing
                                         + buttonRow.implicitWidth
    readonly property bool _showsHigh: reachable && prompt.startingHigh > 0
                                       && (_padRowWidth > _roomForOneRow
                                           || _padRowWidth + highLine.implicitWidth + parts.spacing
                                              <= _roomForOneRow)

    implicitWidth: frame.width
    implicitHeight: frame.height

    SoftShadow {
        anchors.fill: frame
        radius: frame.radius
        blur: 16
        offsetY: 6
        strength: 0.45
    }
    Rectangle {
        id: frame
        objectName: "prompt-frame"
        x: (dialog.width - width) / 2
        width: Math.min(dialog.width - 24, dialog._oneRowWidth)
        height: parts.height
        radius: 14
        color: "#5A2632"

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
        }
        Flow {
            id: parts
            width: parent.width
            padding: 6
            spacing: 8

            Text {
                id: highLine
                height: 38
                visible: dialog._showsHigh
                verticalAlignment: Text.AlignVCenter
                text: S.language, S.bidCurrentHigh(dialog.prompt.startingHigh)
                color: Skin.mutedText
                font.family: Skin.bodyFont
                font.pixelSize: 14
            }
            BidPad {
                id: pad
                height: 38
                visible: dialog.reachable
                min: dialog.prompt.initialBid
                max: dialog.prompt.ceiling
                value: dialog.prompt.value
                onChanged: next => dialog.prompt.value = next
            }
            Text {
                height: 38
                width: Math.min(implicitWidth, parts.width - 2 * parts.padding)
                visible: !dialog.reachable
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.WordWrap
                text: S.language, S.bidCannotReach(dialog.prompt.initialBid)
                color: Skin.text
                font.family: Skin.bodyFont
                font.pixelSize: 15
            }
            Row {
                id: buttonRow
                spacing: 8
                Repeater {
                    id: buttonRepeater
                    model: dialog.buttons
                    DialogButton {
                        // Narrow enough that the whole row fits a phone held sideways.
                        width: 96
                        text: modelData.text
                        hinted: modelData.hinted === true
                        onClicked: modelData.action()
                    }
                }
            }
        }
    }
}
