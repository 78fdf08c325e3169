import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import BoardGames
import Ledrin.I18n
import Ledrin.Pages

// The first screen, and the in-game menu over a match. MainMenu decides the entries and their
// order; this page draws them in the tall or the wide layout and runs the flows behind them.
Page {
    id: page
    property string route
    property int runningGame: 0  // none; 1 over a local match, 2 over an online one
    readonly property bool overOnlineMatch: runningGame === 2
    readonly property var strings: KitStrings.current
    background: FeltBackground {}

    MainMenu {
        id: menu
        runningGame: page.runningGame
        Component.onCompleted: refreshSave()
    }
    // Starting an online match removes the saved local one.
    Connections {
        target: page.runningGame === 0 ? MultiplayerSession : null
        function onActiveChanged() { menu.refreshSave() }
    }

    readonly property bool tall: menu.tallLayout(height, menu.entries.length)
    readonly property var labels: ({
        "resume": strings.resumeGame,
        "leave": strings.leaveGame,
        "newGame": strings.newGame,
        "playOnline": strings.playOnline,
        "statistics": S.statsTitle,
        "settings": strings.settings
    })

    function lookForSave() { menu.refreshSave() }

    // Opens a screen and looks for a saved match again when it returns.
    function open(route, properties) {
        window.push(route, () => { if (menu) menu.refreshSave() }, properties)
    }

    function ask(title, body, confirm, then) {
        const dialog = confirmDialog.createObject(page, { title: title, body: body, confirmText: confirm })
        dialog.answered.connect(confirmed => { if (confirmed) then() })
        dialog.closed.connect(dialog.destroy)
        dialog.open()
    }

    function newGame() {
        const start = () => { menu.forgetSave(); open("/game") }
        if (menu.newGameLosesAMatch() && Settings.confirmQuit)
            ask(S.newGameTitle, S.leaveGameBody, S.menuNewGame, start)
        else
            start()
    }

    // Closing with no match to lose needs no question.
    function quit() {
        if (Settings.confirmQuit && menu.newGameLosesAMatch())
            ask(S.quitTitle, S.quitMessage, S.quitConfirm, () => Qt.quit())
        else
            Qt.quit()
    }

    // The back action: over a match it closes the menu, on the root menu it asks to quit.
    function back() {
        if (runningGame === 0)
            quit()
        else
            window.pop()
    }

    // Over an online match: the others play on and the seat goes to the computer; leaving closes
    // the online screen under this menu.
    function leaveOnlineMatch() {
        ask(strings.leaveGameTitle, strings.leaveGameBody, strings.leave, () => window.popToFirst())
    }

    function activate(entry) {
        switch (entry) {
        case "resume": if (overOnlineMatch) window.pop(); else open("/game"); break
        case "leave": leaveOnlineMatch(); break
        case "newGame": newGame(); break
        case "playOnline": open("/multiplayer"); break
        case "statistics": open("/statistics"); break
        case "settings": open("/options", { runningGame: page.runningGame }); break
        }
    }

    Component { id: confirmDialog; AppDialog {} }

    // The room above the footer's links; the menu sits in its middle.
    Item {
        id: menuArea
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: footer.top
        anchors.bottomMargin: 8
    }

    ColumnLayout {
        anchors.centerIn: menuArea
        spacing: page.tall ? 28 : 18

        Row {
            objectName: "menu-title"
            Layout.alignment: Qt.AlignHCenter
            spacing: 14
            readonly property int textSize: page.tall ? 30 : 24
            Rectangle {
                width: parent.textSize * 1.8
                height: width
                radius: width / 2
                color: "#5A8370"
                border.color: Skin.gold
                border.width: 2
                Image {
                    anchors.fill: parent
                    anchors.margins: 4
                    source: "qrc:/assets/icon/ledrin_splash_icon.png"
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: S.aboutAppName
                color: Skin.gold
                font.family: Skin.displayFont
                font.pixelSize: parent.textSize
                font.weight: Font.Black
                font.letterSpacing: 2
            }
        }

        // The entries in rows of `columns`, each row centred: one column in the tall layout,
        // balanced rows side by side in the wide one.
        Item {
            id: entryBlock
            Layout.alignment: Qt.AlignHCenter
            readonly property int count: menu.entries.length
            // Side by side an entry may be narrower than its natural width, down to 12 of air
            // either side of its label.
            readonly property real widestLabel: {
                let widest = 136
                for (let i = 0; i < entryRepeater.count; ++i) {
                    const entry = entryRepeater.itemAt(i)
                    if (entry)
                        widest = Math.max(widest, entry.implicitWidth - 24)
                }
                return widest
            }
            readonly property int columns: page.tall ? 1 : menu.wideColumns(page.width, count, widestLabel)
            readonly property real entryWidth: page.tall ? 320 : menu.wideEntryWidth(page.width, columns)
            readonly property int rows: Math.ceil(count / columns)
            readonly property real spacing: 12
            implicitWidth: columns * entryWidth + (columns - 1) * spacing
            implicitHeight: rows * 62 + (rows - 1) * spacing
            Repeater {
                id: entryRepeater
                model: menu.entries
                PillButton {
                    objectName: modelData + "-button"
                    readonly property int row: Math.floor(index / entryBlock.columns)
                    readonly property int inRow: Math.min(entryBlock.columns,
                                                          entryBlock.count - row * entryBlock.columns)
                    x: (entryBlock.implicitWidth - inRow * width - (inRow - 1) * entryBlock.spacing) / 2
                       + (index % entryBlock.columns) * (width + entryBlock.spacing)
                    y: row * (height + entryBlock.spacing)
                    width: entryBlock.entryWidth
                    text: page.labels[modelData]
                    onClicked: page.activate(modelData)
                }
            }
        }

        Row {
            Layout.alignment: Qt.AlignHCenter
            spacing: 24
            CircleButton {
                objectName: "rules-button"
                text: "?"
                font.pixelSize: 22
                Material.background: Skin.mutedText
                tip: page.strings.rules
                onClicked: window.push("/rules")
            }
            CircleButton {
                objectName: "quit-button"
                text: "✕"
                font.pixelSize: 20
                Material.background: Skin.error
                tip: page.strings.quit
                onClicked: page.quit()
            }
        }
    }

    Row {
        id: footer
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        spacing: 10
        FooterLink {
            objectName: "impressum-link"
            text: S.menuImpressum
            url: menu.legalNoticeUrl()
        }
        Text { text: "|"; color: Skin.mutedText }
        FooterLink {
            objectName: "website-link"
            text: S.menuWebsite
            url: menu.websiteUrl(S.language)
        }
    }

    // A round button that grows a little under the pointer and names itself in a tooltip.
    component CircleButton: RoundButton {
        id: circle
        property string tip
        width: 56
        height: 56
        scale: hovered && !pressed ? 1.08 : 1
        Behavior on scale { NumberAnimation { duration: 80 } }
        Accessible.name: tip
        ToolTip.visible: hovered
        ToolTip.text: tip
        ToolTip.delay: 500
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        FocusRing {
            visible: circle.activeFocus
            margin: -2
            cornerRadius: circle.height / 2
        }
    }

    // A link at the foot of the menu: underlined under the pointer, its address in a tooltip, and
    // opened by a click, Enter, Return or Space.
    component FooterLink: Text {
        id: link
        property url url
        color: linkArea.containsMouse || activeFocus ? Skin.text : Skin.mutedText
        font.underline: linkArea.containsMouse || activeFocus
        activeFocusOnTab: true
        Accessible.role: Accessible.Link
        Accessible.name: text
        function open() { Qt.openUrlExternally(url) }
        Keys.onPressed: event => {
            if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                link.open()
                event.accepted = true
            }
        }
        ToolTip.visible: linkArea.containsMouse
        ToolTip.text: url.toString()
        ToolTip.delay: 500
        MouseArea {
            id: linkArea
            anchors.fill: parent
            anchors.margins: -4
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: link.open()
        }
        FocusRing {
            visible: link.activeFocus
            cornerRadius: 4
        }
    }
}
