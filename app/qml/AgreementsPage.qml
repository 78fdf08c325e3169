import QtQuick
import QtQuick.Controls
import BoardGames
import Ledrin.I18n
import Ledrin.Pages

// The house rules: the rule-set chips with the recognised preset's description, then one section
// per rule group with value chips and switches. The controller writes every change to the
// settings, asking first when a match would end; this page only draws and forwards taps.
SettingsScaffold {
    id: page
    property string route
    property int runningGame: 0  // none; 1 over a local match, 2 over an online one

    title: S.settingsAgreements
    onBackRequested: window.pop()

    AgreementsPageController {
        id: agreements
        runningGame: page.runningGame
        dialogs: kitDialogs.host
        // The match this page was opened over is gone: start again from the first screen, with
        // a fresh page that knows no match is running.
        onReturnToFirstScreen: {
            window.popToFirst()
            window.push("/agreements")
        }
    }
    KitDialogs { id: kitDialogs }

    SettingsSection {
        title: S.agreementsPreset
        note: agreements.gameplayNote
        Column {
            objectName: "preset-row"
            width: parent.width
            padding: 14
            spacing: 10
            ChoiceChips {
                width: parent.width - 28
                namePrefix: "preset"
                current: agreements.presetId
                options: agreements.presets.map(p => ({ text: p.label, value: p.id }))
                onChosen: id => agreements.choosePreset(id)
            }
            Text {
                width: parent.width - 28
                text: agreements.presetDescription
                color: Skin.mutedText
                font.family: Skin.bodyFont
                font.pixelSize: 14
                wrapMode: Text.WordWrap
            }
        }
    }

    Repeater {
        model: agreements.groups
        SettingsSection {
            id: group
            required property var modelData
            objectName: "group-" + modelData.id
            title: modelData.title
            Repeater {
                model: group.modelData.numbers
                SettingsRow {
                    id: numberRow
                    required property var modelData
                    required property int index
                    objectName: "rule-" + modelData.key
                    stacked: true
                    divider: index > 0
                    dimmed: modelData.inactive
                    label: modelData.label
                    ChoiceChips {
                        width: parent.width
                        namePrefix: "rule-" + numberRow.modelData.key
                        current: numberRow.modelData.current
                        options: numberRow.modelData.options
                        onChosen: value => agreements.chooseNumber(numberRow.modelData.key, value)
                    }
                }
            }
            Repeater {
                model: group.modelData.flags
                SettingsRow {
                    id: flagRow
                    required property var modelData
                    required property int index
                    objectName: "rule-" + modelData.key
                    divider: index > 0 || group.modelData.numbers.length > 0
                    label: modelData.label
                    tappable: true
                    onTapped: agreements.flip(modelData.key)
                    SettingSwitch {
                        checked: flagRow.modelData.on
                        Accessible.name: flagRow.label
                        onFlipped: agreements.flip(flagRow.modelData.key)
                    }
                }
            }
        }
    }
}
