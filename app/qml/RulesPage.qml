import QtQuick
import QtQuick.Controls
import BoardGames
import Ledrin.I18n
import Ledrin.Pages

// The rules of the game in the interface language: a list of sections that open and close.
Page {
    id: page
    property string route
    background: Rectangle { color: Skin.panel }

    RulesModel {
        id: rules
        Component.onCompleted: load(S.language)
    }

    header: ToolBar {
        background: Rectangle { color: Skin.panelBottom }
        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            ToolButton { text: "‹"; font.pixelSize: 28; onClicked: window.pop() }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: KitStrings.current.rules
                color: Skin.gold
                font.family: Skin.displayFont
                font.pixelSize: 22
                font.weight: Font.Black
            }
        }
    }

    Text {
        anchors.centerIn: parent
        visible: rules.failed
        text: S.rulesUnavailable
        color: Skin.mutedText
        font.pixelSize: 18
    }

    ListView {
        anchors.fill: parent
        anchors.margins: 16
        visible: !rules.failed
        model: rules
        spacing: 6
        clip: true
        delegate: Column {
            width: ListView.view.width
            spacing: 6
            Text {
                width: parent.width
                text: (hasBlocks ? (expanded ? "▾ " : "▸ ") : "") + title
                color: hasBlocks ? Skin.gold : Skin.text
                font.family: Skin.displayFont
                font.pixelSize: hasBlocks ? 19 : 21
                font.weight: Font.Bold
                wrapMode: Text.WordWrap
                MouseArea { anchors.fill: parent; onClicked: rules.toggle(index) }
            }
            Repeater {
                model: expanded ? blocks : []
                Text {
                    width: parent.width
                    leftPadding: modelData.kind === "bullets" ? 12 : 0
                    wrapMode: Text.WordWrap
                    color: modelData.kind === "heading" ? Skin.gold : Skin.text
                    font.pixelSize: modelData.kind === "heading" ? 17 : 15
                    font.weight: modelData.kind === "heading" ? Font.Bold : Font.Normal
                    text: modelData.kind === "bullets" ? "• " + modelData.items.join("\n• ")
                        : modelData.kind === "table" ? modelData.rows.map(r => r.label + " — " + r.value).join("\n")
                        : modelData.text
                }
            }
        }
    }
}
