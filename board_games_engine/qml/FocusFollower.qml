import QtQuick

// Scrolls `flickable` so that an item inside it which the keyboard reaches (Tab moving down a long
// page) comes into view, with `margin` of air. It draws nothing.
Item {
    id: follower

    property Flickable flickable
    property real margin: 16

    Connections {
        target: follower.Window.window
        function onActiveFocusItemChanged() {
            follower.reveal(follower.Window.window.activeFocusItem)
        }
    }

    function reveal(item) {
        if (!item || !flickable)
            return
        let up = item
        while (up && up !== flickable.contentItem)
            up = up.parent
        if (!up)
            return
        const top = item.mapToItem(flickable.contentItem, 0, 0).y
        const bottom = top + item.height
        const lowest = Math.max(0, flickable.contentHeight - flickable.height)
        if (top - margin < flickable.contentY)
            flickable.contentY = Math.max(0, top - margin)
        else if (bottom + margin > flickable.contentY + flickable.height)
            flickable.contentY = Math.min(lowest, bottom + margin - flickable.height)
    }
}
