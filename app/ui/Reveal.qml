import QtQuick

// A part of the game-over overlay that comes in with the overlay's animation: faded in by its
// progress and sliding up into place from 16 below.
Item {
    property real progress: 1

    implicitWidth: childrenRect.width
    implicitHeight: childrenRect.height
    opacity: Math.max(0, Math.min(1, progress))
    transform: Translate { y: (1 - progress) * 16 }
}
