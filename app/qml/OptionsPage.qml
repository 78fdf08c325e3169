import QtQuick
import QtQuick.Controls
import BoardGames
import Ledrin.I18n
import Ledrin.Pages

// The settings: gameplay, media, data and the application. Plain settings are written to
// `Settings` at once; the difficulty and the reset go through the controller, which asks before
// a change would end a match.
SettingsScaffold {
    id: page
    property string route
    property int runningGame: 0  // none; 1 over a local match, 2 over an online one
    readonly property var strings: KitStrings.current

    title: S.settingsTitle
    onBackRequested: window.pop()

    OptionsPageController {
        id: options
        runningGame: page.runningGame
        dialogs: kitDialogs.host
        onReturnToFirstScreen: window.popToFirst()
    }
    KitDialogs { id: kitDialogs }

    SettingsSection {
        objectName: "gameplay-match-settings"
        title: S.settingsGameplay
        note: options.gameplayNote
        SettingsRow {
            label: S.settingsDifficulty
            stacked: true
            divider: false
            ChoiceChips {
                width: parent.width
                namePrefix: "difficulty"
                current: Settings.aiDifficulty
                options: [
                    { text: S.settingsDifficultyEasy, value: 0 },
                    { text: S.settingsDifficultyNormal, value: 1 },
                    { text: S.settingsDifficultyHard, value: 2 },
                    { text: S.settingsDifficultyMaster, value: 3 }
                ]
                onChosen: value => options.chooseDifficulty(value)
            }
        }
        SettingsRow {
            objectName: "agreements-link"
            label: S.settingsAgreements
            subtitle: S.settingsAgreementsSubtitle
            chevron: true
            onTapped: window.push("/agreements", null, { runningGame: page.runningGame })
        }
    }

    // The rest of the gameplay settings change how the table looks and answers, never the deal, so
    // the note above does not stand under them.
    SettingsSection {
        objectName: "gameplay-table-settings"
        SwitchRow {
            divider: false
            label: S.settingsHighlight
            checked: Settings.highlightPlayable
            onToggled: on => Settings.highlightPlayable = on
        }
        SwitchRow {
            label: S.settingsUndo
            subtitle: S.settingsUndoSubtitle
            checked: Settings.undoEnabled
            onToggled: on => Settings.undoEnabled = on
        }
        SwitchRow {
            label: S.settingsAlternateSuits
            subtitle: S.settingsAlternateSuitsSubtitle
            checked: Settings.alternateSuitColours
            onToggled: on => Settings.alternateSuitColours = on
        }
        SwitchRow {
            label: S.settingsConfirmSteps
            checked: Settings.confirmSteps
            onToggled: on => Settings.confirmSteps = on
        }
        SwitchRow {
            label: S.settingsShowYouOnTable
            subtitle: S.settingsShowYouOnTableSubtitle
            checked: Settings.showYouOnTable
            onToggled: on => Settings.showYouOnTable = on
        }
    }

    SettingsSection {
        title: S.settingsMedia
        ChoiceRow {
            label: S.settingsFelt
            divider: false
            namePrefix: "felt"
            current: Settings.tableFelt
            options: [
                { text: S.settingsFeltGreen, value: 0 },
                { text: S.settingsFeltBlue, value: 1 },
                { text: S.settingsFeltCrimson, value: 2 },
                { text: S.settingsFeltCharcoal, value: 3 }
            ]
            onChosen: value => Settings.tableFelt = value
        }
        ChoiceRow {
            label: S.settingsLanguage
            namePrefix: "language"
            current: Settings.language
            options: [
                { text: S.settingsLanguageSystem, value: 0 },
                { text: S.settingsLanguageEnglish, value: 1 },
                { text: S.settingsLanguageRussian, value: 2 }
            ]
            onChosen: value => Settings.language = value
        }
        ChoiceRow {
            label: S.settingsAnimationSpeed
            namePrefix: "speed"
            current: Settings.animationSpeed
            options: [
                { text: S.settingsSpeedSlow, value: 0 },
                { text: S.settingsSpeedNormal, value: 1 },
                { text: S.settingsSpeedFast, value: 2 },
                { text: S.settingsSpeedInstant, value: 3 }
            ]
            onChosen: value => Settings.animationSpeed = value
        }
        // Without a sound output the switch would claim sounds that nobody hears.
        SwitchRow {
            objectName: "sound-row"
            label: S.settingsSound
            subtitle: options.soundOutput ? "" : S.settingsSoundNoOutput
            dimmed: !options.soundOutput
            tappable: options.soundOutput
            checked: Settings.soundOn && options.soundOutput
            onToggled: on => Settings.soundOn = on
        }
    }

    SettingsSection {
        title: page.strings.dataHeader
        SwitchRow {
            divider: false
            label: S.settingsCrashReports
            subtitle: S.settingsCrashReportsSubtitle
            // Off until the person has said yes: nothing is reported before.
            checked: Settings.crashReportsOn && Settings.crashConsentAnswered
            onToggled: on => Settings.crashReportsOn = on
        }
        SettingsRow {
            objectName: "reset-all"
            tappable: true
            label: page.strings.resetSettingsAndRules
            onTapped: options.resetAll()
            Text {
                text: "↺"
                color: Skin.gold
                font.pixelSize: 22
            }
        }
    }

    SettingsSection {
        title: page.strings.applicationHeader
        SettingsRow {
            objectName: "about-link"
            divider: false
            tappable: true
            label: page.strings.about
            onTapped: page.openAbout()
            Rectangle {
                width: 22
                height: 22
                radius: 11
                color: "transparent"
                border.color: Skin.gold
                border.width: 1.5
                Text {
                    anchors.centerIn: parent
                    text: "i"
                    color: Skin.gold
                    font.pixelSize: 14
                    font.weight: Font.Bold
                }
            }
        }
    }

    Component {
        id: aboutDialog
        AboutDialog {
            versionText: options.versionText
            websiteText: options.websiteText
            onWebsiteOpened: Qt.openUrlExternally(options.websiteUrl())
        }
    }
    function openAbout() {
        const dialog = aboutDialog.createObject(page)
        dialog.closed.connect(dialog.destroy)
        dialog.open()
    }

    component SwitchRow: SettingsRow {
        id: switchRow
        property bool checked
        signal toggled(bool on)
        tappable: true
        onTapped: if (tappable) switchRow.toggled(!switchRow.checked)
        SettingSwitch {
            enabled: switchRow.tappable
            checked: switchRow.checked
            Accessible.name: switchRow.label
            onFlipped: switchRow.toggled(!switchRow.checked)
        }
    }

    component ChoiceRow: SettingsRow {
        id: choiceRow
        property alias options: chips.options
        property alias current: chips.current
        property alias namePrefix: chips.namePrefix
        signal chosen(var value)
        stacked: true
        ChoiceChips {
            id: chips
            width: parent.width
            onChosen: value => choiceRow.chosen(value)
        }
    }
}
