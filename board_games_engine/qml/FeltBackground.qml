import QtQuick
import QtQuick.Shapes
import BoardGames

// The backdrop of every page but the table: a radial gradient from the skin's warm burgundy to its
// deep one. Its centre sits at the alignment (0, −0.45) of the area, a little above the middle,
// and it reaches the deep colour at 1.25 times the area's shorter side, which leaves the corners
// nearly at the deep colour on any screen. A Shape draws it because it renders alike on the GPU
// and on the software back end, where shader effects draw nothing.
Shape {
    id: felt

    readonly property point centre: Qt.point(width / 2, height / 2 * (1 - 0.45))
    readonly property real reach: 1.25 * Math.min(width, height)

    ShapePath {
        strokeWidth: -1
        strokeColor: "transparent"
        fillGradient: RadialGradient {
            centerX: felt.centre.x
            centerY: felt.centre.y
            centerRadius: felt.reach
            focalX: felt.centre.x
            focalY: felt.centre.y
            GradientStop { position: 0; color: Skin.backgroundTop }
            GradientStop { position: 1; color: Skin.backgroundBottom }
        }
        startX: 0
        startY: 0
        PathLine { x: felt.width; y: 0 }
        PathLine { x: felt.width; y: felt.height }
        PathLine { x: 0; y: felt.height }
        PathLine { x: 0; y: 0 }
    }
}
