import QtQuick
import BoardGames

// A row of choice chips, one per option, with the current one selected. `options` is a list of
// { text, value } objects; a tap on a chip emits `chosen(value)`, also for the selected one (the
// caller decides whether that changes anything). Each chip is a stop of the Tab key; Enter, Return
// or Space choose it, and the arrows left and right move to its neighbours.
Flow {
    id: chips

    property var options: []
    property var current
    property string namePrefix: "chip"
    signal chosen(var value)

    spacing: 8

    Repeater {
        id: chipRepeater
        model: chips.options
        Rectangle {
            id: chip
            readonly property bool selected: modelData.value === chips.current
            objectName: chips.namePrefix + "-" + modelData.value
            width: label.implicitWidth + 28
            height: 34
            radius: 17
            color: selected ? Skin.gold : Qt.rgba(1, 1, 1, 0.06)
            border.color: selected ? Skin.gold : Qt.rgba(1, 1, 1, 0.25)
            Accessible.role: Accessible.RadioButton
            Accessible.name: modelData.text
            Accessible.checked: selected
            activeFocusOnTab: true
            Keys.onPressed: event => {
                switch (event.key) {
                case Qt.Key_Return:
                case Qt.Key_Enter:
                case Qt.Key_Space:
                    chips.chosen(modelData.value)
                    break
                case Qt.Key_Left:
                case Qt.Key_Right: {
                    const next = chipRepeater.itemAt(index + (event.key === Qt.Key_Left ? -1 : 1))
                    if (next)
                        next.forceActiveFocus(Qt.TabFocusReason)
                    break
                }
                default:
                    return
                }
                event.accepted = true
            }
            Text {
                id: label
                anchors.centerIn: parent
                text: modelData.text
                color: parent.selected ? Skin.goldDeep : Skin.text
                font.family: Skin.bodyFont
                font.pixelSize: 15
                font.weight: parent.selected ? Font.Bold : Font.Normal
            }
            MouseArea {
                id: chipArea
                anchors.fill: parent
                anchors.margins: -3
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: chips.chosen(modelData.value)
            }
            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                color: Qt.rgba(1, 1, 1, chipArea.containsMouse && !parent.selected ? 0.08 : 0)
            }
            FocusRing {
                visible: chip.activeFocus
                cornerRadius: chip.radius
            }
        }
    }
}
