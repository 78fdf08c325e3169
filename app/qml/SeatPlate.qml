import QtQuick
import QtQuick.Controls
import Ledrin.I18n

// A seat's plate: the hand points on black, the match score on grey, the status markers with
// their count badges, and the name; a gold ring, and the name in gold, while the seat is to act.
// Hovering tells what the two numbers are (a tap, which the table handles, opens the score log).
Item {
    id: view
    objectName: "seat-plate"
    property var plate
    x: plate.x
    y: plate.y
    width: plate.width
    height: plate.height

    // Dark inside so that it reads on every felt; as far out as PlayerInfo's kRingX and kRingY.
    Rectangle {
        objectName: "turn-ring"
        x: -6
        y: -4
        width: view.plate.width + 12
        height: view.plate.height + 8
        radius: 6
        visible: view.plate.active
        color: "#59000000"
        border.width: 2.5
        border.color: "#FFD54F"
        SequentialAnimation on border.color {
            running: view.plate.active
            loops: Animation.Infinite
            ColorAnimation { to: "#FFF3C4"; duration: 700 }
            ColorAnimation { to: "#FFD54F"; duration: 700 }
        }
    }
    MouseArea {
        id: hover
        x: -6
        y: -4
        width: view.plate.width + 12
        height: view.plate.height + 8
        hoverEnabled: true
        acceptedButtons: Qt.NoButton
    }
    ToolTip.visible: hover.containsMouse
    ToolTip.delay: 300
    ToolTip.text: S.language, S.plateHandPoints(view.plate.handPoints) + "\n"
                  + S.plateMatchScore(view.plate.score) + "\n" + S.plateOpensScoreLog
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
        objectName: "plate-name"
        x: view.plate.nameX
        y: 2
        text: view.plate.shownName
        color: view.plate.active ? "#FFD54F" : "white"
    }

    component PlateText: Text {
        x: 2
        y: 2
        font.family: "Ropa"
        font.pixelSize: 15
        color: "white"
    }
}
