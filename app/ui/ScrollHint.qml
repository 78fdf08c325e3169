import QtQuick

// A bobbing chevron that says more lies below in a scroll view; it takes no taps.
Item {
    id: hint
    property bool shown
    width: 36
    height: 36
    opacity: hint.shown ? 1 : 0
    visible: opacity > 0
    Behavior on opacity { NumberAnimation { duration: 200 } }

    Rectangle {
        id: chevron
        width: 36
        height: 36
        radius: 18
        color: Qt.rgba(0, 0, 0, 0.35)
        transform: Translate { id: bob }

        Image {
            id: arrow
            anchors.centerIn: parent
            width: 28
            height: 28
            sourceSize.height: 56
            fillMode: Image.PreserveAspectFit
            source: "qrc:/assets/images/icons/chevron_down.svg"
            visible: status === Image.Ready
        }
        Canvas {
            anchors.centerIn: parent
            width: 28
            height: 28
            visible: arrow.status !== Image.Ready
            onPaint: {
                const ctx = getContext("2d")
                ctx.reset()
                ctx.strokeStyle = "#E0B15C"
                ctx.lineWidth = 3
                ctx.lineCap = "round"
                ctx.lineJoin = "round"
                ctx.beginPath()
                ctx.moveTo(7, 11)
                ctx.lineTo(14, 18)
                ctx.lineTo(21, 11)
                ctx.stroke()
            }
        }
    }
    SequentialAnimation {
        running: hint.visible
        loops: Animation.Infinite
        ParallelAnimation {
            NumberAnimation { target: bob; property: "y"; from: 0; to: 5; duration: 450; easing.type: Easing.InOutSine }
            NumberAnimation { target: chevron; property: "opacity"; from: 1; to: 0.35; duration: 450; easing.type: Easing.InOutSine }
        }
        ParallelAnimation {
            NumberAnimation { target: bob; property: "y"; from: 5; to: 0; duration: 450; easing.type: Easing.InOutSine }
            NumberAnimation { target: chevron; property: "opacity"; from: 0.35; to: 1; duration: 450; easing.type: Easing.InOutSine }
        }
    }
}
