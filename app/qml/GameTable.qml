import QtQuick
import Ledrin.Table

// Draws one game object's table: the felt, every card, the plates, the bubbles and the banner,
// each from its C++ object; touches on the table go back to the game object.
Item {
    id: view
    property var game: null
    readonly property var table: game ? game.table : null
    readonly property real s: table ? table.cardScale : 1
    readonly property string faces: table ? table.faceSet : "en"

    Felt {
        anchors.fill: parent
        readonly property var felt: view.game ? view.game.background : null
        inner: felt ? felt.inner : "#0DB24A"
        outer: felt ? felt.outer : "#087F32"
        center: felt ? felt.center : Qt.point(width / 2, 200)
        radius: felt ? felt.radius : 600
        grainGeneration: felt ? felt.grainGeneration : 0
    }

    Repeater {
        model: view.table ? view.table.plates : []
        delegate: SeatPlate { required property var modelData; plate: modelData }
    }

    Repeater {
        model: view.table ? view.table.cards : []
        delegate: CardView {
            required property var modelData
            card: modelData
            s: view.s
            faces: view.faces
        }
    }

    Repeater {
        model: view.table ? view.table.bubbles : []
        delegate: Rectangle {
            required property var modelData
            visible: modelData.shown
            x: modelData.x
            y: modelData.y
            z: modelData.priority
            width: modelData.width
            height: modelData.height
            radius: 10
            color: "#F21E2A24"
            Text {
                anchors.centerIn: parent
                text: modelData.text
                font.family: "Ropa"
                font.pixelSize: 17
                font.weight: Font.Bold
                color: modelData.isPass ? "#B6C6BC" : "white"
            }
        }
    }

    Rectangle {
        readonly property var banner: view.table ? view.table.banner : null
        visible: banner !== null && banner.shown
        x: banner ? banner.x : 0
        y: banner ? banner.y : 0
        z: 950
        width: banner ? banner.width : 0
        height: banner ? banner.height : 0
        radius: 10
        color: "#E6141D18"
        border.width: 1.2
        border.color: "#2E4038"
        Text {
            anchors.centerIn: parent
            text: parent.banner ? parent.banner.text : ""
            font.family: "Ropa"
            font.pixelSize: 17
            font.weight: Font.Bold
            color: "#F3F1E9"
        }
    }

    // Taps and drags over the table, in table coordinates; the game object finds the card.
    MouseArea {
        anchors.fill: parent
        z: -1
        property point start
        property bool dragging: false
        onPressed: mouse => {
            start = Qt.point(mouse.x, mouse.y)
            dragging = false
            if (view.game) view.game.tapDown(mouse.x, mouse.y)
        }
        onPositionChanged: mouse => {
            if (!dragging && Math.hypot(mouse.x - start.x, mouse.y - start.y) > 8)
                dragging = true
            if (dragging && view.game) view.game.dragUpdate(start.x, start.y)
        }
        onReleased: mouse => {
            if (!view.game) return
            if (dragging) view.game.dragEnd()
            else view.game.tapUp(mouse.x, mouse.y)
        }
        onCanceled: if (view.game) view.game.tapCancel()
    }
}
