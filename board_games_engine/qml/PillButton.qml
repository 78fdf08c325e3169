import QtQuick
import QtQuick.Controls
import BoardGames

// The kit's accent button: a gold pill (or a red one for destructive actions) behind a TapGuard.
// `action` may return a Promise-like object with `then`; the button stays busy until it settles.
Item {
    id: button

    property string text
    property bool destructive: false
    property var action: null
    // Shown on hover, and read out as the button's name.
    property string tip
    // Ringed as the keyboard's choice by an owner that keeps the keyboard itself (a dialog).
    property bool keyFocus: false
    signal clicked()

    implicitWidth: Math.max(label.implicitWidth + 48, 160)
    implicitHeight: 62
    opacity: enabled ? 1 : 0.5

    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: tip.length > 0 ? tip : text
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            button.activate()
            event.accepted = true
        }
    }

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
        // Lighter under the pointer, so a desktop shows what a click would press.
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Qt.rgba(1, 1, 1, area.containsMouse && !area.pressed ? 0.14 : 0)
            Behavior on color { ColorAnimation { duration: 60 } }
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
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.activate()
    }
    FocusRing {
        visible: button.activeFocus || button.keyFocus
        cornerRadius: button.height / 2
    }
    ToolTip.visible: tip.length > 0 && area.containsMouse
    ToolTip.text: tip
    ToolTip.delay: 500
}
