import QtQuick
import BoardGames
import Ledrin.I18n
import Ledrin.Pages

// The about dialog: the icon, the name, the version with its build number and the web site.
// Taps on the version count toward unlocking the test console of a test installation.
AppDialog {
    id: about

    property string versionText
    property string websiteText
    signal websiteOpened()

    objectName: "about-dialog"
    customBody: Column {
        spacing: 10
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 84
            height: 84
            radius: 42
            color: "#5A8370"
            border.color: Skin.gold
            border.width: 2
            Image {
                anchors.fill: parent
                anchors.margins: 6
                source: "qrc:/assets/icon/ledrin_splash_icon.png"
                sourceSize: Qt.size(144, 144)
            }
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: S.aboutAppName
            color: Skin.gold
            font.family: Skin.displayFont
            font.pixelSize: 24
            font.weight: Font.Black
            font.letterSpacing: 1
        }
        Text {
            objectName: "about-version"
            anchors.horizontalCenter: parent.horizontalCenter
            text: about.versionText
            color: Skin.text
            font.family: Skin.bodyFont
            font.pixelSize: 15
            MouseArea {
                anchors.fill: parent
                anchors.margins: -8
                onClicked: CheatUnlock.tapVersion()
            }
        }
        Text {
            objectName: "about-website"
            anchors.horizontalCenter: parent.horizontalCenter
            text: about.websiteText
            color: Skin.gold
            font.family: Skin.bodyFont
            font.pixelSize: 15
            font.underline: true
            MouseArea {
                anchors.fill: parent
                anchors.margins: -6
                cursorShape: Qt.PointingHandCursor
                onClicked: about.websiteOpened()
            }
        }
    }
}
