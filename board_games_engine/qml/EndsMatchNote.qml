import QtQuick
import BoardGames

// The small muted line under settings that a match depends on: locked online, ending a running or
// stored match otherwise, nothing when no match is at stake.
Text {
    property int runningGame: 0  // none; 1 single player, 2 online
    property bool storedMatch: false
    text: KitStrings.language, GameplayNotes.note(runningGame, storedMatch)
    visible: text.length > 0
    color: Skin.mutedText
    font.family: Skin.bodyFont
    font.pixelSize: 13
    wrapMode: Text.WordWrap
}
