import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import BoardGames
import Ledrin.I18n

// The shell: named routes on one stack, the dark theme in the kit's skin, and the boot splash
// over the first screen.
ApplicationWindow {
    id: window
    width: 960
    height: 540
    visible: true
    title: S.aboutAppName
    color: Skin.panel
    Material.theme: Material.Dark
    Material.accent: Skin.gold
    Material.background: Skin.panel
    font.family: Skin.bodyFont

    readonly property var routes: ({
        "/": "MainMenuPage.qml",
        "/game": "MainGamePage.qml",
        "/multiplayer": "MultiplayerPage.qml",
        "/options": "OptionsPage.qml",
        "/agreements": "AgreementsPage.qml",
        "/replay": "ReplayPage.qml",
        "/rules": "RulesPage.qml",
        "/statistics": "StatisticsPage.qml"
    })

    // Pushes the screen of a named route with its `properties`; `done` runs when the screen is
    // popped again.
    function push(route, done, properties) {
        const page = stack.push(Qt.resolvedUrl(routes[route]),
                                Object.assign({ route: route }, properties || {}))
        if (done)
            page.StackView.removed.connect(done)
        return page
    }
    function pop() { stack.pop() }
    // Closes every screen above the first one.
    function popToFirst() { stack.pop(null) }

    StackView {
        id: stack
        anchors.fill: parent
        focus: true
        // The back action closes the screen on top; on the first screen, and on a screen that
        // claims it (the online screen leaves its room first), it is the screen's own. The
        // system's back key, Escape and the mouse's back button all ask for it; an open dialog
        // takes Escape and the back key itself and closes.
        function back() {
            if (currentItem && currentItem.ownsBack)
                currentItem.back()
            else if (depth > 1)
                pop()
            else if (currentItem && currentItem.back)
                currentItem.back()
        }
        Keys.onBackPressed: event => { back(); event.accepted = true }
        Keys.onEscapePressed: event => { back(); event.accepted = true }
        Component.onCompleted: {
            window.push("/")
            if (typeof startRoute === "string" && startRoute !== "")
                window.push(startRoute)
        }
    }

    // Above the screens, which would otherwise take the press first; it wants no other button,
    // so every other press reaches the screen under it.
    Item {
        anchors.fill: stack
        TapHandler {
            acceptedButtons: Qt.BackButton
            gesturePolicy: TapHandler.WithinBounds
            onTapped: stack.back()
        }
    }

    BootSplash {
        objectName: "boot-splash"
        logo: "qrc:/assets/icon/ledrin_splash_icon.png"
    }
}
