import QtQuick
import QtQuick.Controls
import BoardGames

// A settings screen: a title bar with a back arrow and a scrolling column of sections. Children
// go into the column; `flickable` lets a caller scroll it.
Page {
    id: scaffold

    property alias flickable: flick
    default property alias sections: column.data
    signal backRequested()

    background: FeltBackground {}

    header: ToolBar {
        height: 56
        background: Rectangle { color: Skin.panelBottom }
        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            ToolButton {
                objectName: "settings-back"
                text: "‹"
                font.pixelSize: 30
                Accessible.name: KitStrings.current.back
                onClicked: scaffold.backRequested()
                FocusRing {
                    visible: parent.visualFocus
                    margin: -4
                    cornerRadius: 8
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: scaffold.title
                color: Skin.gold
                font.family: Skin.displayFont
                font.pixelSize: 22
                font.weight: Font.Black
                font.letterSpacing: 0.5
            }
        }
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        FocusFollower { flickable: flick }
        Column {
            id: column
            x: Math.max(12, (flick.width - width) / 2)
            y: 16
            width: Math.min(640, flick.width - 24)
            spacing: 18
        }
    }
}
