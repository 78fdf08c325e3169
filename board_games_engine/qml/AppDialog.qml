import QtQuick
import QtQuick.Controls
import Qt5Compat.GraphicalEffects
import BoardGames

// The kit's modal dialog: a dimmed scrim and a burgundy panel with a gold title, a scrolling body
// and its buttons. `confirmText` set: a red confirm button with a quiet Cancel under it
// (`answered(true|false)`); otherwise one gold OK button (`answered(true)`). A tap outside or the
// back gesture answers false. `customBody` replaces the body text with items of the caller's, and
// `buttons: false` leaves the buttons out for dialogs that close themselves.
Popup {
    id: dialog

    property string title
    property string body
    property string confirmText
    property string okText: KitStrings.current.ok
    property string cancelText: KitStrings.current.cancel
    property Component customBody: null
    property bool buttons: true
    signal answered(bool confirmed)

    property bool _answered: false
    function _answer(value) {
        if (_answered)
            return
        _answered = true
        answered(value)
        close()
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(420, parent.width - 56)
    height: Math.min(implicitHeight, parent.height - 80)
    modal: true
    dim: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onAboutToShow: _answered = false
    onClosed: _answer(false)
    padding: 0

    // The scrim: the screen behind, blurred (sigma 7), down to 45 % of its colour and darkened;
    // it takes no taps itself.
    Overlay.modal: Item {
        ShaderEffectSource {
            id: behind
            anchors.fill: parent
            sourceItem: dialog.ApplicationWindow.window ? dialog.ApplicationWindow.window.contentItem : null
            live: false
            visible: false
        }
        GaussianBlur {
            id: blurred
            anchors.fill: parent
            source: behind
            deviation: 7
            radius: 21
            samples: 43
            visible: false
        }
        Desaturate {
            anchors.fill: parent
            source: blurred
            desaturation: 0.55
        }
        Rectangle {
            anchors.fill: parent
            color: Qt.rgba(0, 0, 0, 0.42)
        }
    }

    background: Rectangle {
        color: "#5A2632"
        border.color: "#85404E"
        border.width: 1.5
        radius: 20
    }

    contentItem: Column {
        id: content
        topPadding: 22
        leftPadding: 22
        rightPadding: 22
        bottomPadding: 18
        spacing: 16
        readonly property real innerWidth: dialog.width - 44

        Text {
            visible: dialog.title.length > 0
            width: content.innerWidth
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: dialog.title
            color: Skin.gold
            font.family: Skin.displayFont
            font.pixelSize: 22
            font.weight: Font.Black
            font.letterSpacing: 0.5
        }
        Loader {
            active: dialog.customBody !== null
            visible: active
            width: content.innerWidth
            sourceComponent: dialog.customBody
        }
        ScrollView {
            visible: dialog.body.length > 0
            width: content.innerWidth
            height: Math.min(bodyText.implicitHeight, 360)
            Text {
                id: bodyText
                width: content.innerWidth
                wrapMode: Text.WordWrap
                text: dialog.body
                color: Skin.text
                font.family: Skin.bodyFont
                font.pixelSize: 16
            }
        }
        Column {
            visible: dialog.buttons
            width: content.innerWidth
            spacing: 8
            topPadding: 2
            PillButton {
                width: parent.width
                text: dialog.confirmText.length > 0 ? dialog.confirmText : dialog.okText
                destructive: dialog.confirmText.length > 0
                onClicked: dialog._answer(true)
            }
            Text {
                visible: dialog.confirmText.length > 0
                anchors.horizontalCenter: parent.horizontalCenter
                text: dialog.cancelText
                color: Skin.mutedText
                font.family: Skin.bodyFont
                font.pixelSize: 16
                TapGuard { id: cancelGuard }
                Component.onCompleted: cancelGuard.shown()
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -10
                    onClicked: if (cancelGuard.tap()) dialog._answer(false)
                }
            }
        }
    }
}
