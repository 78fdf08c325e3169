import QtQuick
import BoardGames

// A short line near the bottom of a screen that goes by itself; a new one replaces the one still
// shown. `show(message, warning)`: a warning is drawn in the error colour.
Rectangle {
    id: notice
    property alias text: noticeText.text
    property bool warns: false
    property int showFor: 3500
    function show(message, warning) {
        text = message
        warns = warning === true
        visible = true
        hide.restart()
    }
    visible: false
    z: 2
    width: Math.min(parent.width - 32, noticeText.implicitWidth + 40)
    height: noticeText.implicitHeight + 24
    radius: 12
    color: "#E6202020"
    Text {
        id: noticeText
        anchors.centerIn: parent
        width: parent.width - 40
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        color: notice.warns ? Skin.error : Skin.text
        font.family: Skin.bodyFont
        font.pixelSize: 15
    }
    Timer { id: hide; interval: notice.showFor; onTriggered: notice.visible = false }
}
