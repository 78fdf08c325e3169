import QtQuick

// A seat's plate: the hand points on black, the match score on grey, the status markers with
// their count badges, and the name; a gold highlight while the seat is to act.
Item {
    id: view
    property var plate
    x: plate.x
    y: plate.y
    width: plate.width
    height: plate.height

    Rectangle {
        x: -6
        y: -3
        width: view.plate.width + 12
        height: view.plate.height + 6
        radius: 4
        color: view.plate.active ? "#99FFD54F" : "transparent"
    }
    // The flash of a plate whose seat has just taken a trick.
    Rectangle {
        id: flash
        x: -8
        y: -5
        width: view.plate.width + 16
        height: view.plate.height + 10
        radius: 6
        color: "transparent"
        border.width: 3
        border.color: "#FFD54F"
        opacity: 0
        SequentialAnimation {
            id: flashing
            NumberAnimation { target: flash; property: "opacity"; to: 1; duration: 120 }
            NumberAnimation { target: flash; property: "opacity"; to: 0; duration: 480 }
        }
    }
    Connections {
        target: view.plate
        function onFlashed() { flashing.restart() }
    }
    Rectangle {
        width: view.plate.handBoxWidth
        height: view.plate.height
        color: Qt.rgba(0, 0, 0, 0.87)
        PlateText { text: view.plate.handPointsText }
    }
    Rectangle {
        x: view.plate.handBoxWidth
        width: view.plate.scoreBoxWidth
        height: view.plate.height
        color: "grey"
        PlateText { text: view.plate.scoreText }
    }
    Repeater {
        model: view.plate.markerSprites
        delegate: Item {
            required property var modelData
            Image {
                x: modelData.x
                y: modelData.y
                width: 16
                height: 16
                smooth: true
                source: "qrc:/assets/images/status/" + modelData.key + ".png"
            }
            Rectangle {
                visible: modelData.badge !== undefined
                x: (modelData.badgeCenterX || 0) - 7.5
                y: (modelData.badgeCenterY || 0) - 7.5
                width: 15
                height: 15
                radius: 7.5
                color: "#1B1B1B"
                Text {
                    anchors.centerIn: parent
                    text: modelData.badge || ""
                    font.family: "Ropa"
                    font.pixelSize: 9
                    font.weight: Font.Bold
                    color: "#F3F1E9"
                }
            }
        }
    }
    PlateText {
        x: view.plate.nameX
        y: 2
        text: view.plate.shownName
    }

    component PlateText: Text {
        x: 2
        y: 2
        font.family: "Ropa"
        font.pixelSize: 15
        color: "white"
    }
}
