import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import BoardGames
import Ledrin.I18n
import Ledrin.Pages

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
            const menu = window.push("/")
            // Back from a screen opened at start, the menu looks for the match it may have saved.
            if (typeof startRoute === "string" && startRoute !== "")
                window.push(startRoute, () => menu.lookForSave())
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
        id: splash
        objectName: "boot-splash"
        logo: "qrc:/assets/icon/ledrin_splash_icon.png"
        onShowingChanged: {
            window.askForCrashReports()
            window.tellSetAside()
        }
    }

    // Once, at the first start: may crash reports be sent? The setting's own words, sending
    // pre-selected as the setting's default is; Escape or a tap beside it declines. Until the
    // answer nothing is reported.
    function askForCrashReports() {
        if (splash.showing || typeof askCrashConsent !== "boolean" || !askCrashConsent
                || Settings.crashConsentAnswered)
            return
        const dialog = consentDialog.createObject(window, {
            objectName: "crash-consent",
            title: S.settingsCrashReports,
            body: S.settingsCrashReportsSubtitle,
            confirmText: S.crashConsentSend,
            cancelText: S.crashConsentDecline,
            destructive: false
        })
        dialog.answered.connect(send => Settings.answerCrashConsent(send))
        dialog.closed.connect(dialog.destroy)
        dialog.open()
    }
    Component { id: consentDialog; AppDialog {} }

    // Files that could not be read were moved aside (at start-up, or later by the archive): the
    // person hears of them once, where each lies now, when no splash hides the news.
    function tellSetAside() {
        if (splash.showing || !SetAsideFiles.hasNews)
            return
        const kinds = {
            "savedMatch": S.setAsideSavedMatch,
            "settings": S.setAsideSettings,
            "preferences": S.setAsidePreferences,
            "archivedMatch": S.setAsideArchivedMatch,
            "statisticsSummary": S.setAsideSummary,
            "runningMatchRecord": S.setAsideRunningMatch
        }
        const lines = SetAsideFiles.takeNewsList().map(file => S.setAsideLine(kinds[file.kind], file.path))
        const dialog = setAsideDialog.createObject(window, {
            objectName: "set-aside-notice",
            title: S.setAsideTitle,
            // What and where first: on a short screen the body scrolls, and the names matter most.
            body: lines.join("\n\n") + "\n\n" + S.setAsideBody
        })
        dialog.closed.connect(dialog.destroy)
        dialog.open()
    }
    Connections {
        target: SetAsideFiles
        function onChanged() { window.tellSetAside() }
    }
    Component { id: setAsideDialog; AppDialog {} }

    // Why a write did not reach the disk (`Storage::WriteProblem`), in the person's words.
    function writeProblemText(cause, detail) {
        if (cause === "diskFull")
            return S.saveReasonDiskFull
        if (cause === "noAccess")
            return S.saveReasonNoAccess
        return S.saveReasonOther(detail)
    }

    // A setting that did not reach the disk is in use all the same; the person learns that the
    // next start will not know it.
    Connections {
        target: Settings
        function onStoreFailed(cause, detail) {
            settingsNotice.show(S.settingNotStored(window.writeProblemText(cause, detail)), true)
        }
    }
    NoticeLine {
        id: settingsNotice
        objectName: "settings-notice"
        showFor: 6000
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
    }
}
