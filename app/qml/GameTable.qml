import QtQuick
import Ledrin.Table

// Draws one game object's table: the felt, every card, the plates, the bubbles and the banner,
// each from its C++ object; touches and keys on the table go back to the game object.
Item {
    id: view
    property var game: null
    // The page's question layer (a PromptOverlay): a question on screen takes the keys first.
    property var prompts: null
    readonly property var table: game ? game.table : null
    readonly property real s: table ? table.cardScale : 1
    readonly property string faces: table ? table.faceSet : "en"
    // Where the last-trick view opens: over the page's prompts and buttons.
    property Item overlayParent: parent
    // A tap on a plate; the page opens its score log.
    signal scoreLogRequested()

    // The last trick taken, from a tap on the middle row or the page's button.
    function showLastTrick() {
        if (!game || !game.hasLastTrick || !overlayParent) return
        const width = Math.min(overlayParent.width - 16, 480)
        lastTrickView.createObject(overlayParent, {
            trick: game.lastTrickView(),
            faces: faces,
            bandTop: game.dialogTop(width),
            bandBottom: game.dialogBottom(width)
        })
    }
    Connections {
        target: view.game
        function onLastTrickRequested() { view.showLastTrick() }
        function onScoreLogRequested() { view.scoreLogRequested() }
    }
    Component {
        id: lastTrickView
        LastTrickView {
            anchors.fill: parent
            onClosed: destroy()
        }
    }

    // ---- keyboard ----
    // The table holds its page's keyboard, and a tap on it takes the keyboard back. Keys nobody
    // takes (Escape among them) go on to the screens' stack.
    focus: true
    Keys.onPressed: event => {
        if (view.prompts && view.prompts.pressKey(event)) {
            event.accepted = true
            return
        }
        if (!view.game)
            return
        switch (event.key) {
        case Qt.Key_Left:
            event.accepted = view.game.keyStep(-1)
            break
        case Qt.Key_Right:
            event.accepted = view.game.keyStep(1)
            break
        case Qt.Key_Up:
            event.accepted = view.game.keyRaise()
            break
        case Qt.Key_Return:
        case Qt.Key_Enter:
        case Qt.Key_Space:
            event.accepted = view.game.keyActivate()
            break
        }
    }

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

    // An empty give-away slot, waiting for its card.
    Repeater {
        model: view.table ? view.table.captions : []
        delegate: Rectangle {
            required property var modelData
            visible: modelData.shown && modelData.outline
            x: modelData.x
            y: modelData.y
            width: modelData.width
            height: modelData.height
            radius: 7.5 * view.s
            color: "#1A000000"
            border.width: 2
            border.color: "#80F3F1E9"
        }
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

    // The name tag at the foot of a slot of the middle row, over its card.
    Repeater {
        model: view.table ? view.table.captions : []
        delegate: Rectangle {
            required property var modelData
            objectName: "row-caption"
            readonly property string text: modelData.text
            visible: modelData.shown
            x: modelData.x + 4 * view.s
            y: modelData.y + modelData.height - height - 6 * view.s
            z: 800
            width: modelData.width - 8 * view.s
            height: captionText.height + 6
            radius: Math.min(height / 2, 11)
            color: "#E6141D18"
            // One line: a long name first gets smaller, then loses its end, and is never broken.
            Text {
                id: captionText
                objectName: "row-caption-text"
                anchors.centerIn: parent
                width: parent.width - 6
                height: Math.max(10, Math.round(13 * view.s)) * 1.3
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.NoWrap
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 9
                elide: Text.ElideRight
                text: modelData.text
                font.family: "Ropa"
                font.pixelSize: Math.max(10, Math.round(13 * view.s))
                font.weight: Font.Bold
                color: "#F3F1E9"
            }
        }
    }

    // Over the person's plate: whose turn it is when it is theirs, or why a card was refused.
    Rectangle {
        id: cuePill
        objectName: "hand-cue"
        readonly property var cue: view.table ? view.table.cue : null
        readonly property string text: cue ? cue.shownText : ""
        visible: cue !== null && cue.shown
        x: cue ? cue.x : 0
        y: cue ? cue.y : 0
        z: 960
        width: cue ? cue.width : 0
        height: cue ? cue.height : 0
        radius: Math.min(height / 2, 14)
        color: cue && cue.warning ? "#F2B3261E" : "#F2FFD54F"
        Text {
            objectName: "hand-cue-text"
            anchors.centerIn: parent
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.NoWrap
            text: cuePill.text
            font.family: "Ropa"
            font.pixelSize: 15
            font.weight: Font.Bold
            color: cuePill.cue && cuePill.cue.warning ? "#FFF3F0" : "#2A1A00"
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
            objectName: "banner-text"
            anchors.centerIn: parent
            width: parent.width - 32
            height: parent.height - 16
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 11
            elide: Text.ElideRight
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
            view.forceActiveFocus()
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
