import QtQuick
import BoardGames

// The kit's accent button: a gold pill (or a red one for destructive actions) behind a TapGuard.
// `action` may return a Promise-like object with `then`; the button stays busy until it settles.
Item {
    id: button

    property string text
    property bool destructive: false
    property var action: null
    signal clicked()

    implicitWidth: Math.max(label.implicitWidth + 48, 160)
    implicitHeight: 62
    opacity: enabled ? 1 : 0.5

    TapGuard { id: guard }
    Component.onCompleted: guard.shown()

    // The button has just been shown again (a dialog reopened): disarmed for the next 500 ms.
    function shown() { guard.shown() }

    // What a tap does, for keys that press the button too: nothing while disarmed or busy.
    function activate() {
        if (!button.enabled || !guard.tap())
            return
        button.clicked()
        if (!button.action)
            return
        const pending = button.action()
        if (pending && typeof pending.then === "function") {
            guard.busy = true
            pending.then(() => guard.busy = false, () => guard.busy = false)
        }
    }

    Rectangle {
        id: face
        anchors.fill: parent
        radius: height / 2
        scale: area.pressed ? 0.97 : 1
        Behavior on scale { NumberAnimation { duration: 60 } }
        gradient: Gradient {
            GradientStop { position: 0.0; color: button.destructive ? "#EF7A7A" : "#E0B15C" }
            GradientStop { position: 0.5; color: button.destructive ? "#C95757" : "#C7913F" }
            GradientStop { position: 1.0; color: button.destructive ? "#A23C3C" : "#A9762B" }
        }
        Text {
            id: label
            anchors.centerIn: parent
            text: button.text
            font.family: Skin.bodyFont
            font.pixelSize: 17
            font.weight: Font.Bold
            color: button.destructive ? Skin.text : Skin.goldDeep
        }
    }

    MouseArea {
        id: area
        anchors.fill: parent
        enabled: button.enabled
        onClicked: button.activate()
    }
}
