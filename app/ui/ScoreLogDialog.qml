import QtQuick
import Ledrin.I18n

// The score log the player can open at any time: the hands so far over a darkened screen. OK, or
// a tap beside the dialog, emits `closed`; whoever opened it removes it.
Item {
    id: log

    property var history: ({ "empty": true, "emptyText": "" })
    signal closed()

    property bool _closing: false
    function close() {
        if (_closing)
            return
        _closing = true
        closed()
    }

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
