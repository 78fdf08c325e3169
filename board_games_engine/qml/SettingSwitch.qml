import QtQuick
import QtQuick.Controls

// A switch that shows a setting and asks to change it: a click emits `flipped` and leaves the
// state to the `checked` binding, so that a refused change (a cancelled confirmation) keeps
// showing the old value. Its row is the keyboard's stop, so the switch itself takes no focus.
Switch {
    signal flipped()
    objectName: "setting-switch"
    checkable: false
    focusPolicy: Qt.NoFocus
    onClicked: flipped()
}
