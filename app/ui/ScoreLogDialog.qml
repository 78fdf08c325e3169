import QtQuick
import QtQuick.Window
import Ledrin.I18n

// The score log the player can open at any time: the hands so far over a darkened screen. OK, a
// tap beside the dialog, Escape or the back key emit `closed`; whoever opened it removes it. It
// holds the keyboard while it is open, so the back action closes it rather than the screen under
// it, and hands the keyboard back when it closes.
Item {
    id: log
    objectName: "score-log"

    property var history: ({ "empty": true, "emptyText": "" })
    signal closed()

    property bool _closing: false
    property Item _focusBefore: null
    function close() {
        if (_closing)
            return
        _closing = true
        if (_focusBefore)
            _focusBefore.forceActiveFocus()
        closed()
    }

    Component.onCompleted: {
        _focusBefore = Window.activeFocusItem
        forceActiveFocus()
    }
    Keys.onEscapePressed: event => { log.close(); event.accepted = true }
    Keys.onBackPressed: event => { log.close(); event.accepted = true }

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.4)
    }
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onClicked: log.close()
        onWheel: wheel => wheel.accepted = true
    }
    PromptDialog {
        id: dialog
        width: log.width
        anchors.verticalCenter: parent.verticalCenter
        maxWidth: 440
        title: S.scoreLogTitle
        buttons: [{ text: S.commonOk, action: log.close }]

        HandHistoryTable {
            width: parent.width
            history: log.history
            maxHeight: 320
        }
    }
}
