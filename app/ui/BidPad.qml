import QtQuick
import BoardGames

// « – value + »: chooses a number between `min` and `max` in steps of 5. The pad shows `value`
// and reports a new one through `changed`; its owner stores it (usually in the prompt) and the pad
// shows it back. Holding – or + steps at once and then every 100 ms. On the keyboard, + and –
// (or the arrows up and down) step, Home and End jump like « and », and digits type a value (see
// TypedNumber).
Item {
    id: pad

    property int min: 0
    property int max: 0
    property int value: 0
    signal changed(int value)

    readonly property int step: 5

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    // Clamps to the range and reports only a real change, so a held key at the limit stays quiet.
    function moveTo(target) {
        const next = Math.max(pad.min, Math.min(pad.max, target))
        if (next !== pad.value)
            pad.changed(next)
    }

    TypedNumber {
        id: typed
        from: pad.min
        to: pad.max
        step: pad.step
    }

    // A key pressed while the pad is on screen; true when the pad took it.
    function pressKey(event) {
        if (event.key >= Qt.Key_0 && event.key <= Qt.Key_9) {
            pad.moveTo(typed.type(event.key - Qt.Key_0))
            return true
        }
        typed.reset()
        switch (event.key) {
        case Qt.Key_Plus:
        case Qt.Key_Equal:
        case Qt.Key_Up:
            pad.moveTo(pad.value + pad.step)
            return true
        case Qt.Key_Minus:
        case Qt.Key_Down:
            pad.moveTo(pad.value - pad.step)
            return true
        case Qt.Key_Home:
            pad.moveTo(pad.min)
            return true
        case Qt.Key_End:
            pad.moveTo(pad.max)
            return true
        }
        return false
    }

    component PadKey: Rectangle {
        id: key
        property string label
        property bool repeats: false
        signal activated()

        height: width
        radius: 6
        color: "#85404E"
        opacity: enabled ? 1 : 0.3
        anchors.verticalCenter: parent.verticalCenter

        Text {
            anchors.centerIn: parent
            text: key.label
            color: "#F3F1E9"
            font.family: Skin.displayFont
            font.pixelSize: key.width / 2
            font.weight: Font.Black
        }
        MouseArea {
            id: area
            anchors.fill: parent
            enabled: key.enabled
            onPressed: if (key.repeats) key.activated()
            onClicked: if (!key.repeats) key.activated()
        }
        Timer {
            interval: 100
            repeat: true
            running: key.repeats && key.enabled && area.pressed
            onTriggered: key.activated()
        }
    }

    Row {
        id: row
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 6
        PadKey {
            objectName: "first"
            width: 30
            label: "«"
            enabled: pad.value > pad.min
            onActivated: pad.moveTo(pad.min)
        }
        PadKey {
            objectName: "down"
            width: 38
            label: "–"
            repeats: true
            enabled: pad.value > pad.min
            onActivated: pad.moveTo(pad.value - pad.step)
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: 84
            horizontalAlignment: Text.AlignHCenter
            text: pad.value
            color: "white"
            font.family: Skin.displayFont
            font.pixelSize: 34
            font.weight: Font.Black
        }
        PadKey {
            objectName: "up"
            width: 38
            label: "+"
            repeats: true
            enabled: pad.value < pad.max
            onActivated: pad.moveTo(pad.value + pad.step)
        }
        PadKey {
            objectName: "last"
            width: 30
            label: "»"
            enabled: pad.value < pad.max
            onActivated: pad.moveTo(pad.max)
        }
    }
}
