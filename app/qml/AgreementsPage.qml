import QtQuick
import QtQuick.Controls
import BoardGames
import Ledrin.I18n
import Ledrin.Pages

// The house rules: the rule-set chips with the recognised preset's description, then one section
// per rule group with value chips and switches. Each row's "?" opens a line on what the rule
// changes, with a link to the rules' section about it; rows start closed so the list stays easy to
// scan. The controller writes every change to the settings, asking first when a match would end,
// and keeps which rows are open; this page only draws and forwards taps.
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
                Column {
                    id: numberRule
                    required property var modelData
                    required property int index
                    width: parent.width
                    SettingsRow {
                        objectName: "rule-" + numberRule.modelData.key
                        stacked: true
                        divider: numberRule.index > 0
                        dimmed: numberRule.modelData.inactive
                        label: numberRule.modelData.label
                        Item {
                            width: parent.width
                            height: Math.max(chips.height, numberHelp.height)
                            ChoiceChips {
                                id: chips
                                width: parent.width - numberHelp.width - 8
                                namePrefix: "rule-" + numberRule.modelData.key
                                current: numberRule.modelData.current
                                options: numberRule.modelData.options
                                onChosen: value => agreements.chooseNumber(numberRule.modelData.key, value)
                            }
                            HelpButton {
                                id: numberHelp
                                anchors.right: parent.right
                                key: numberRule.modelData.key
                                open: agreements.explained.includes(key)
                                onToggled: agreements.explain(key)
                            }
                        }
                    }
                    Explanation {
                        key: numberRule.modelData.key
                        help: numberRule.modelData.help
                        visible: agreements.explained.includes(key)
                        onFollowed: window.push("/rules", null, { section: help.section })
                    }
                }
            }
            Repeater {
                model: group.modelData.flags
                Column {
                    id: flagRule
                    required property var modelData
                    required property int index
                    width: parent.width
                    SettingsRow {
                        id: flagRow
                        objectName: "rule-" + flagRule.modelData.key
                        divider: flagRule.index > 0 || group.modelData.numbers.length > 0
                        label: flagRule.modelData.label
                        tappable: true
                        onTapped: agreements.flip(flagRule.modelData.key)
                        // The "?" at the right edge, where the value rows have theirs too.
                        Row {
                            spacing: 6
                            SettingSwitch {
                                checked: flagRule.modelData.on
                                Accessible.name: flagRow.label
                                onFlipped: agreements.flip(flagRule.modelData.key)
                            }
                            HelpButton {
                                anchors.verticalCenter: parent.verticalCenter
                                key: flagRule.modelData.key
                                open: agreements.explained.includes(key)
                                onToggled: agreements.explain(key)
                            }
                        }
                    }
                    Explanation {
                        key: flagRule.modelData.key
                        help: flagRule.modelData.help
                        visible: agreements.explained.includes(key)
                        onFollowed: window.push("/rules", null, { section: help.section })
                    }
                }
            }
        }
    }

    // Opens and closes a rule's explanation; a key works as well as a tap.
    component HelpButton: Rectangle {
        id: help
        property string key
        property bool open
        signal toggled()
        objectName: "help-" + key
        width: 32
        height: 32
        radius: 16
        color: open ? Skin.gold : Qt.rgba(1, 1, 1, 0.06)
        border.color: activeFocus || open ? Skin.gold : Qt.rgba(1, 1, 1, 0.25)
        border.width: activeFocus ? 2 : 1
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: S.agreementsExplain
        Accessible.checked: open
        Keys.onSpacePressed: toggled()
        Keys.onReturnPressed: toggled()
        Keys.onEnterPressed: toggled()
        Text {
            anchors.centerIn: parent
            text: "?"
            color: help.open ? Skin.goldDeep : Skin.text
            font.family: Skin.bodyFont
            font.pixelSize: 16
            font.weight: Font.Bold
        }
        MouseArea {
            anchors.fill: parent
            anchors.margins: -6
            cursorShape: Qt.PointingHandCursor
            onClicked: help.toggled()
        }
    }

    // What the rule changes, and the way to the section of the rules that tells more.
    component Explanation: Column {
        id: explanation
        property string key
        property var help  // { text, section }
        signal followed()
        objectName: "explanation-" + key
        x: 14
        width: parent.width - 28
        bottomPadding: 14
        spacing: 6
        Text {
            width: parent.width
            text: explanation.help.text
            color: Skin.mutedText
            font.family: Skin.bodyFont
            font.pixelSize: 14
            wrapMode: Text.WordWrap
        }
        Text {
            id: link
            objectName: "rules-link-" + explanation.key
            width: Math.min(implicitWidth, parent.width)
            text: S.agreementsReadMore + " ›"
            color: Skin.gold
            font.family: Skin.bodyFont
            font.pixelSize: 14
            font.weight: Font.Bold
            font.underline: activeFocus
            wrapMode: Text.WordWrap
            activeFocusOnTab: true
            Accessible.role: Accessible.Link
            Accessible.name: S.agreementsReadMore
            Keys.onSpacePressed: explanation.followed()
            Keys.onReturnPressed: explanation.followed()
            Keys.onEnterPressed: explanation.followed()
            MouseArea {
                anchors.fill: parent
                anchors.margins: -6
                cursorShape: Qt.PointingHandCursor
                onClicked: explanation.followed()
            }
        }
    }
}
