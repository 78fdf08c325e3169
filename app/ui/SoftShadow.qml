import QtQuick

// A soft shadow under a rounded rectangle, built from a few stacked translucent outlines instead
// of a blur shader: it costs no offscreen layer per dialog and draws the same on the software
// renderer as on the GPU. Fill the caster's bounds and shift it with `offsetY`.
Item {
    id: shadow

    property real radius: 0
    property real blur: 8
    property real offsetY: 0
    // Opacity of the black where the shadow is fully dark.
    property real strength: 0.5

    // Layers reach from blur / 2 inside the caster's edge to blur / 2 outside it; together they
    // add up to `strength` in the middle and fade linearly towards the outer edge.
    readonly property int _layers: Math.max(2, Math.round(blur / 3))
    readonly property real _layerAlpha: 1 - Math.pow(1 - strength, 1 / _layers)

    Repeater {
        model: shadow._layers
        Rectangle {
            readonly property real grow: shadow.blur * ((index + 0.5) / shadow._layers - 0.5)
            x: -grow
            y: -grow + shadow.offsetY
            width: Math.max(0, shadow.width + 2 * grow)
            height: Math.max(0, shadow.height + 2 * grow)
            radius: Math.max(0, shadow.radius + grow)
            color: Qt.rgba(0, 0, 0, shadow._layerAlpha)
        }
    }
}
