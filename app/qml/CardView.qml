import QtQuick

// One card from its CardComponent: shadows, the face (CardFace), the back, and the dimming
// scrim. Scaled about the top-left corner.
Item {
    id: view
    property var card
    property real s: 1
    property string faces: "en"

    x: card.x
    y: card.y
    z: card.priority
    width: 90 * s
    height: 135 * s
    visible: card.seat !== -1
    transformOrigin: Item.TopLeft
    scale: card.scale
    // A card that may be played, after a tap on one that may not: lifted half a raise, ringed.
    transform: Translate {
        y: view.card.beckoned ? -16 * view.s : 0
        Behavior on y { NumberAnimation { duration: 120; easing.type: Easing.OutCubic } }
    }

    component Sprite: Image {
        smooth: true
        mipmap: true
        asynchronous: false
    }

    Sprite {
        x: -3 * view.s
        width: 10
        height: view.card.shadowHeight
        opacity: view.card.shadowOpacity
        source: "image://cards/atlas/shadow"
    }
    Sprite {
        x: view.card.shadowRightX
        width: 10
        height: view.card.shadowHeight
        opacity: view.card.shadowOpacity
        mirror: true
        source: "image://cards/atlas/shadow"
    }
    CardFace {
        faceKey: view.card.faceKey
        court: view.card.court
        s: view.s
        faces: view.faces
    }
    Sprite {
        anchors.fill: parent
        opacity: view.card.backVisible ? 1 : 0
        source: "image://cards/" + view.faces + "/cover"
    }
    Sprite {
        anchors.fill: parent
        opacity: view.card.backVisible ? 1 : 0
        source: "image://cards/" + view.faces + "/back"
    }
    Rectangle {
        anchors.fill: parent
        visible: view.card.dimmed
        radius: 7.5 * view.s
        color: "#80000000"
    }
    // The advisor's choice: a warm glow around the card until the question is answered.
    Rectangle {
        objectName: "card-hint-glow"
        anchors.fill: parent
        anchors.margins: -6 * view.s
        visible: view.card.hinted
        radius: 12 * view.s
        color: "transparent"
        border.width: 5 * view.s
        border.color: "#FFE082"
        SequentialAnimation on opacity {
            running: view.card.hinted
            loops: Animation.Infinite
            NumberAnimation { from: 1; to: 0.45; duration: 600 }
            NumberAnimation { from: 0.45; to: 1; duration: 600 }
        }
    }
    Rectangle {
        objectName: "card-beckon-ring"
        anchors.fill: parent
        anchors.margins: -3 * view.s
        visible: view.card.beckoned
        radius: 10 * view.s
        color: "transparent"
        border.width: 3 * view.s
        border.color: "#FFFFFF"
    }
    // The keyboard's focus, just outside the card's edge.
    Rectangle {
        objectName: "card-focus-ring"
        anchors.fill: parent
        anchors.margins: -3 * view.s
        visible: view.card.focused
        radius: 10 * view.s
        color: "transparent"
        border.width: 3 * view.s
        border.color: "#5CC8FF"
    }
}
