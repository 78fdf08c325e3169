import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import BoardGames

// The kit's modal dialog: a dimmed scrim and a burgundy panel with a gold title, a scrolling body
// and its buttons. `confirmText` set: a red confirm button with a quiet Cancel under it
// (`answered(true|false)`); otherwise one gold OK button (`answered(true)`). A tap outside, Escape
// or the back gesture answers false; Enter, Return and Space press the red or gold button, through
// the same guard as a tap. `customBody` puts items of the caller's above the body text, and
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
    // At most 420 wide, 28 from the screen's sides and 40 from its top and bottom.
    width: parent ? Math.min(420, parent.width - 56) : 420
    height: parent ? Math.min(implicitHeight, parent.height - 80) : implicitHeight
    modal: true
    dim: true
    // The dialog takes the keyboard, so that Escape reaches it and Enter its default button.
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    // A reopened dialog is shown anew: its buttons ignore the first 500 ms again.
    onAboutToShow: {
        _answered = false
        defaultButton.shown()
        cancelGuard.shown()
    }
    onClosed: _answer(false)
    topPadding: 22
    leftPadding: 22
    rightPadding: 22
    bottomPadding: 18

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

    background: Item {
        // The panel's shadow: black at half opacity, 12 down, blurred over 30. A canvas draws it
        // because it renders alike with and without a GPU (shader effects do not render on the
        // software back end).
        Canvas {
            id: shadow
            readonly property real reach: 48
            x: -reach
            y: -reach
            width: parent.width + 2 * reach
            height: parent.height + 2 * reach
            onWidthChanged: requestPaint()
            onHeightChanged: requestPaint()
            onPaint: {
                const context = getContext("2d")
                context.reset()
                context.shadowColor = Qt.rgba(0, 0, 0, 0.5)
                context.shadowOffsetY = 12
                context.shadowBlur = 30
                // Opaque, so that the shadow has the colour's own opacity; the panel covers it.
                context.fillStyle = "black"
                context.beginPath()
                context.roundedRect(reach, reach, width - 2 * reach, height - 2 * reach, 20, 20)
                context.fill()
            }
        }
        Rectangle {
            anchors.fill: parent
            color: "#5A2632"
            border.color: "#85404E"
            border.width: 1.5
            radius: 20
        }
    }

    contentItem: ColumnLayout {
        id: content
        spacing: 0
        focus: true
        Keys.onPressed: event => {
            if (!dialog.buttons)
                return
            if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                defaultButton.activate()
                event.accepted = true
            }
        }

        Text {
            visible: dialog.title.length > 0
            Layout.fillWidth: true
            Layout.bottomMargin: 16
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: dialog.title
            color: Skin.gold
            font.family: Skin.displayFont
            font.pixelSize: 22
            font.weight: Font.Black
            font.letterSpacing: 0.5
        }
        // The body takes what the title and the buttons leave of the panel, and scrolls beyond.
        ScrollView {
            id: bodyView
            visible: dialog.customBody !== null || dialog.body.length > 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: bodyColumn.implicitHeight
            contentWidth: availableWidth
            contentHeight: bodyColumn.implicitHeight
            Column {
                id: bodyColumn
                width: bodyView.availableWidth
                spacing: 16
                Loader {
                    active: dialog.customBody !== null
                    visible: active
                    width: parent.width
                    sourceComponent: dialog.customBody
                }
                Text {
                    visible: dialog.body.length > 0
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: dialog.body
                    color: Skin.text
                    font.family: Skin.bodyFont
                    font.pixelSize: 16
                }
            }
        }
        Column {
            visible: dialog.buttons
            Layout.fillWidth: true
            Layout.topMargin: bodyView.visible ? 18 : 0
            spacing: 8
            PillButton {
                id: defaultButton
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
