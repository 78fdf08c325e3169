import QtQuick

// A vertical scroll view whose content is at least as tall as the view and centred in it. While
// more than 6 of content lies below the visible part, a bobbing chevron near the bottom says so;
// it takes no taps.
Item {
    id: view

    property real leftPadding: 0
    property real topPadding: 0
    property real rightPadding: 0
    property real bottomPadding: 0
    default property alias content: holder.data

    readonly property real availableWidth: width - leftPadding - rightPadding
    readonly property bool moreBelow: flick.contentHeight - (flick.contentY + flick.height) > 6

    clip: true

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, holder.height + view.topPadding + view.bottomPadding)
        boundsBehavior: Flickable.StopAtBounds
        Item {
            id: holder
            x: view.leftPadding
            y: view.topPadding
               + Math.max(0, (flick.height - view.topPadding - view.bottomPadding - height) / 2)
            width: view.availableWidth
            height: childrenRect.height
        }
    }

    Item {
        id: hint
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 6
        width: 36
        height: 36
        opacity: view.moreBelow ? 1 : 0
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
}
