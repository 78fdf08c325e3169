import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import BoardGames

// The kit's modal dialog: a dimmed scrim and a burgundy panel with a gold title, a scrolling body
// and its buttons. `confirmText` set: a red confirm button with a quiet Cancel under it
// (`answered(true|false)`); otherwise one gold OK button (`answered(true)`). A tap outside, Escape
// or the back gesture answers false; Enter, Return and Space press the red or gold button, through
// the same guard as a tap, unless Tab (or an arrow) has moved the ring to Cancel. `destructive:
// false` gives the confirm button the gold face, for a choice that spoils nothing. `customBody` puts items of the caller's above the body text, and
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
    property bool destructive: true
    signal answered(bool confirmed)

    // Where the keyboard's ring is: none until a key moves it, the main button, or Cancel.
    property int _keyChoice: -1
    readonly property bool _offersCancel: confirmText.length > 0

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
        _keyChoice = -1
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
            switch (event.key) {
            case Qt.Key_Return:
            case Qt.Key_Enter:
            case Qt.Key_Space:
                if (dialog._keyChoice === 1) {
                    if (cancelGuard.tap())
                        dialog._answer(false)
                } else {
                    defaultButton.activate()
                }
                break
            case Qt.Key_Tab:
            case Qt.Key_Backtab:
            case Qt.Key_Up:
            case Qt.Key_Down:
                // Two buttons at most: every move goes to the other one.
                dialog._keyChoice = dialog._offersCancel && dialog._keyChoice !== 1 ? 1 : 0
                break
            default:
                return
            }
            event.accepted = true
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
        // A scroll bar only when the body does not fit, standing in the panel's right padding so
        // that it covers no text.
        ScrollView {
            id: bodyView
            readonly property bool scrolls: contentHeight > availableHeight + 1
            visible: dialog.customBody !== null || dialog.body.length > 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: bodyColumn.implicitHeight
            contentWidth: availableWidth
            contentHeight: bodyColumn.implicitHeight
            ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
            ScrollBar.vertical: ScrollBar {
                objectName: "dialog-scroll-bar"
                parent: bodyView
                x: bodyView.width + (dialog.rightPadding - width) / 2
                y: bodyView.topPadding
                height: bodyView.availableHeight
                policy: bodyView.scrolls ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            }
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
                destructive: dialog._offersCancel && dialog.destructive
                keyFocus: dialog._keyChoice === 0
                onClicked: dialog._answer(true)
            }
            Text {
                objectName: "dialog-cancel"
                visible: dialog._offersCancel
                anchors.horizontalCenter: parent.horizontalCenter
                text: dialog.cancelText
                color: Skin.mutedText
                font.family: Skin.bodyFont
                font.pixelSize: 16
                TapGuard { id: cancelGuard }
                Component.onCompleted: cancelGuard.shown()
                font.underline: cancelArea.containsMouse
                MouseArea {
                    id: cancelArea
                    anchors.fill: parent
                    anchors.margins: -10
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: if (cancelGuard.tap()) dialog._answer(false)
                }
                FocusRing {
                    visible: dialog._keyChoice === 1
                    margin: 6
                    cornerRadius: 6
                }
            }
        }
    }
}
