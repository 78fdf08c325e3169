import QtQuick
import QtQuick.Window
import BoardGames
import Ledrin.I18n

// The last trick taken, over a darkened table: each card on the side of the seat that played it
// (the left opponent's on the left, the person's in the middle and lower, the right opponent's on
// the right) with the seat's name, the taker's card ringed in gold, and a line naming the taker.
// Any tap, Escape or the back key emit `closed`; whoever opened it removes it. Like the score log
// it holds the keyboard while open and hands it back when it closes.
Item {
    id: view
    objectName: "last-trick-view"

    // Ledrin.lastTrickView(): cards (seat, name, faceKey, court), takenBy, winner.
    property var trick: ({})
    property string faces: "en"
    // The band the panel keeps to, between the page's buttons and the hand.
    property real bandTop: 0
    property real bandBottom: height
    signal closed()

    readonly property var cards: trick.cards || []
    readonly property real s: Math.max(0.5, Math.min(1, (bandBottom - bandTop - 150) / 160))

    property bool _closing: false
    property Item _focusBefore: null
    function close() {
        if (_closing)
            return
        _closing = true
        if (_focusBefore)
            _focusBefore.forceActiveFocus()
        closed()
    }
    function cardOf(seat) {
        for (let i = 0; i < cards.length; ++i)
            if (cards[i].seat === seat)
                return cards[i]
        return null
    }

    Component.onCompleted: {
        _focusBefore = Window.activeFocusItem
        forceActiveFocus()
    }
    Keys.onPressed: event => { view.close(); event.accepted = true }

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.45)
    }
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onClicked: view.close()
        onWheel: wheel => wheel.accepted = true
    }

    Rectangle {
        id: panel
        width: Math.min(view.width - 16, slots.width + 48)
        height: column.height + 32
        x: (view.width - width) / 2
        y: Math.max(view.bandTop, (view.bandTop + view.bandBottom - height) / 2)
        radius: 14
        color: "#F21E2A24"
        border.width: 1
        border.color: "#2E4038"

        Column {
            id: column
            anchors.horizontalCenter: parent.horizontalCenter
            y: 16
            spacing: 10
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: S.lastTrickTitle
                color: Skin.gold
                font.family: Skin.displayFont
                font.pixelSize: 20
                font.weight: Font.Bold
            }
            Row {
                id: slots
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 14 * view.s
                Repeater {
                    model: [1, 0, 2]
                    delegate: Column {
                        id: slot
                        required property int modelData
                        readonly property var played: view.cardOf(modelData)
                        readonly property bool taker: view.trick.winner === modelData
                        objectName: "last-trick-seat-" + modelData
                        visible: played !== null
                        topPadding: modelData === 0 ? 24 * view.s : 0
                        spacing: 6
                        Item {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: face.width
                            height: face.height
                            Rectangle {
                                visible: slot.taker
                                anchors.fill: parent
                                anchors.margins: -4
                                radius: 10 * view.s
                                color: "transparent"
                                border.width: 3
                                border.color: Skin.gold
                            }
                            CardFace {
                                id: face
                                objectName: "last-trick-card"
                                faceKey: slot.played ? slot.played.faceKey : ""
                                court: slot.played ? slot.played.court : false
                                s: view.s
                                faces: view.faces
                            }
                        }
                        Text {
                            width: Math.max(face.width, 112)
                            horizontalAlignment: Text.AlignHCenter
                            elide: Text.ElideRight
                            text: slot.played ? slot.played.name : ""
                            color: slot.taker ? Skin.gold : "#F3F1E9"
                            font.family: "Ropa"
                            font.pixelSize: 15
                            font.weight: slot.taker ? Font.Bold : Font.Normal
                        }
                    }
                }
            }
            Text {
                objectName: "last-trick-taken-by"
                anchors.horizontalCenter: parent.horizontalCenter
                text: view.trick.takenBy || ""
                color: "#F3F1E9"
                font.family: "Ropa"
                font.pixelSize: 17
                font.weight: Font.Bold
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: S.lastTrickClose
                color: "#B6C6BC"
                font.family: "Ropa"
                font.pixelSize: 13
            }
        }
    }
}
