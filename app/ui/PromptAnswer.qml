import QtQml

// The one answer a prompt view gives. A view may offer several buttons, each behind its own tap
// guard, so two different buttons tapped in quick succession would otherwise both answer; and the
// game may already have answered on the player's behalf. Either way a second answer would be an
// error in the game, so only the first operation runs.
QtObject {
    property var prompt: null
    property bool given: false

    function give(operation) {
        if (given || !prompt || prompt.answered)
            return false
        given = true
        operation()
        return true
    }
}
