import QtQuick
import QtQuick.Controls

// A switch that shows a setting and asks to change it: a click emits `flipped` and leaves the
// state to the `checked` binding, so that a refused change (a cancelled confirmation) keeps
// showing the old value.
Switch {
    signal flipped()
    objectName: "setting-switch"
    checkable: false
    onClicked: flipped()
}
