import QtQuick

// One card from its CardComponent: shadows, the card body, the court figure (top half and its
// turned copy), the face, the back, and the dimming scrim. Scaled about the top-left corner.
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
    Sprite {
        anchors.fill: parent
        source: "image://cards/" + view.faces + "/cover"
    }
    Sprite {
        visible: view.card.court
        x: 7 * view.s
        y: 6 * view.s
        width: 76 * view.s
        height: 61 * view.s
        source: view.card.court ? "image://cards/atlas/" + view.card.faceKey : ""
    }
    Sprite {
        visible: view.card.court
        x: 7 * view.s
        y: 68 * view.s
        width: 76 * view.s
        height: 61 * view.s
        rotation: 180
        source: view.card.court ? "image://cards/atlas/" + view.card.faceKey : ""
    }
    Sprite {
        x: 3 * view.s
        y: 3 * view.s
        width: 84 * view.s
        height: 129 * view.s
        source: "image://cards/" + view.faces + "/" + view.card.faceKey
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
}
