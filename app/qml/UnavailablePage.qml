import QtQuick
import QtQuick.Controls
import BoardGames
import Ledrin.I18n

// A route whose screen has not been built yet says so plainly.
Page {
    id: page
    property string route
    background: Rectangle { color: Skin.panel }

    Column {
        anchors.centerIn: parent
        spacing: 24
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: S.screenUnavailable
            color: Skin.text
            font.pixelSize: 20
        }
        PillButton {
            anchors.horizontalCenter: parent.horizontalCenter
            text: KitStrings.current.back
            onClicked: window.pop()
        }
    }
}
