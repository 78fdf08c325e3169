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

    ScrollHint {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 6
        shown: view.moreBelow
    }
}
