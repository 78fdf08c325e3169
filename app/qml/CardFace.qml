import QtQuick

// The face of one card, `90 × 135 × s`: the card body, the court figure (top half and its turned
// copy) and the face itself, from the card image provider's set `faces`.
Item {
    id: face
    property string faceKey
    property bool court: false
    property real s: 1
    property string faces: "en"

    width: 90 * s
    height: 135 * s

    component Sprite: Image {
        smooth: true
        mipmap: true
        asynchronous: false
    }

    Sprite {
        anchors.fill: parent
        source: "image://cards/" + face.faces + "/cover"
    }
    Sprite {
        visible: face.court
        x: 7 * face.s
        y: 6 * face.s
        width: 76 * face.s
        height: 61 * face.s
        source: face.court ? "image://cards/atlas/" + face.faceKey : ""
    }
    Sprite {
        visible: face.court
        x: 7 * face.s
        y: 68 * face.s
        width: 76 * face.s
        height: 61 * face.s
        rotation: 180
        source: face.court ? "image://cards/atlas/" + face.faceKey : ""
    }
    Sprite {
        x: 3 * face.s
        y: 3 * face.s
        width: 84 * face.s
        height: 129 * face.s
        source: "image://cards/" + face.faces + "/" + face.faceKey
    }
}
