import QtQuick
import BoardGames

// A row of choice chips, one per option, with the current one selected. `options` is a list of
// { text, value } objects; a tap on a chip emits `chosen(value)`, also for the selected one (the
// caller decides whether that changes anything).
Flow {
    id: chips

    property var options: []
    property var current
    property string namePrefix: "chip"
    signal chosen(var value)

    spacing: 8

    Repeater {
        model: chips.options
        Rectangle {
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
                anchors.fill: parent
                anchors.margins: -3
                onClicked: chips.chosen(modelData.value)
            }
        }
    }
}
