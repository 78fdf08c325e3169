import QtQuick
import QtQuick.Shapes

// The round trophy badge of the game-over overlay, scaled by `progress` (0 to 1.2, so an elastic
// entrance overshoots visibly). The glow and the badge's gradient are shape fills rather than
// shader effects, so they draw on every renderer.
Item {
    id: trophy

    property real progress: 1

    readonly property color gold: "#E0B15C"
    readonly property real glowReach: 44  // 4 of spread and 40 of blur around the 48 radius

    implicitWidth: 96
    implicitHeight: 96
    scale: Math.max(0, Math.min(1.2, progress))

    Shape {
        readonly property real r: 48 + trophy.glowReach
        x: (trophy.width - width) / 2
        y: (trophy.height - height) / 2
        width: 2 * r
        height: 2 * r
        ShapePath {
            strokeColor: "transparent"
            fillGradient: RadialGradient {
                centerX: 48 + trophy.glowReach
                centerY: 48 + trophy.glowReach
                centerRadius: 48 + trophy.glowReach
                focalX: centerX
                focalY: centerY
                GradientStop { position: 0; color: Qt.rgba(0.878, 0.694, 0.361, 0.35) }
                GradientStop { position: 52 / 92; color: Qt.rgba(0.878, 0.694, 0.361, 0.35) }
                GradientStop { position: 64 / 92; color: Qt.rgba(0.878, 0.694, 0.361, 0.16) }
                GradientStop { position: 76 / 92; color: Qt.rgba(0.878, 0.694, 0.361, 0.05) }
                GradientStop { position: 1; color: Qt.rgba(0.878, 0.694, 0.361, 0) }
            }
            PathAngleArc {
                centerX: 48 + trophy.glowReach
                centerY: 48 + trophy.glowReach
                radiusX: 48 + trophy.glowReach
                radiusY: 48 + trophy.glowReach
                startAngle: 0
                sweepAngle: 360
            }
        }
    }
    Shape {
        objectName: "trophy"
        anchors.fill: parent
        ShapePath {
            strokeColor: trophy.gold
            strokeWidth: 2
            fillGradient: RadialGradient {
                centerX: 48
                centerY: 48
                centerRadius: 48
                focalX: 48
                focalY: 48
                GradientStop { position: 0; color: "#2E4038" }
                GradientStop { position: 1; color: "#1E2A24" }
            }
            PathAngleArc {
                centerX: 48
                centerY: 48
                radiusX: 47
                radiusY: 47
                startAngle: 0
                sweepAngle: 360
            }
        }
    }

    Image {
        id: icon
        anchors.centerIn: parent
        height: 52
        width: 52
        sourceSize.height: 104
        fillMode: Image.PreserveAspectFit
        source: "qrc:/assets/images/icons/trophy.svg"
        visible: status === Image.Ready
    }
    // Until the icon ships (or if it cannot load) a plain drawn cup stands in for it.
    Canvas {
        anchors.centerIn: parent
        width: 52
        height: 52
        visible: icon.status !== Image.Ready
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.fillStyle = trophy.gold
            ctx.strokeStyle = trophy.gold
            ctx.lineWidth = 3.5
            ctx.beginPath()
            ctx.moveTo(14, 5)
            ctx.lineTo(38, 5)
            ctx.lineTo(38, 14)
            ctx.bezierCurveTo(38, 25, 33, 31, 26, 31)
            ctx.bezierCurveTo(19, 31, 14, 25, 14, 14)
            ctx.closePath()
            ctx.fill()
            ctx.beginPath()
            ctx.arc(14, 13, 6.5, Math.PI / 2, Math.PI * 3 / 2)
            ctx.stroke()
            ctx.beginPath()
            ctx.arc(38, 13, 6.5, -Math.PI / 2, Math.PI / 2)
            ctx.stroke()
            ctx.fillRect(23.5, 30, 5, 10)
            ctx.fillRect(17, 40, 18, 4)
            ctx.fillRect(13, 44, 26, 5)
        }
    }
}
