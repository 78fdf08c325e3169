import QtQuick
import BoardGames

// A gold dialog button behind a tap guard: armed 500 ms after it is shown and disarmed for 500 ms
// after each accepted tap, so a double tap answers once. The press look shows only for a press the
// guard would accept; the action fires on release.
Item {
    id: button

    property string text
    // Ringed while a hint points at this button.
    property bool hinted: false
    // Ringed as the keyboard's choice: the overlay keeps the keyboard and moves the ring.
    property bool keyFocus: false
    signal clicked()

    readonly property bool down: area.pressed

    implicitWidth: label.implicitWidth + 12
    implicitHeight: 38

    TapGuard { id: guard }
    Component.onCompleted: guard.shown()
    onVisibleChanged: if (visible) guard.shown()

    // What a tap does, for keys that press the button too: nothing while the guard is disarmed.
    function activate() {
        if (button.enabled && guard.tap())
            button.clicked()
    }

    SoftShadow {
        anchors.fill: face
        radius: face.radius
        blur: 4
        offsetY: 2
        strength: 0.35
        opacity: button.down ? 0 : 1
        Behavior on opacity { NumberAnimation { duration: 60 } }
    }
    Rectangle {
        id: face
        anchors.fill: parent
        radius: 7
        color: button.down ? "#A9762B" : area.containsMouse ? "#E8BF70" : "#E0B15C"
        Behavior on color { ColorAnimation { duration: 60 } }
    }
    FocusRing {
        anchors.fill: face
        visible: button.keyFocus && !button.hinted
        cornerRadius: face.radius
    }
    Rectangle {
        objectName: "hint-ring"
        visible: button.hinted
        anchors.fill: face
        anchors.margins: -4
        radius: face.radius + 4
        color: "transparent"
        border.width: 3
        border.color: "#FFF3B0"
    }
    Text {
        id: label
        anchors.fill: parent
        anchors.leftMargin: 6
        anchors.rightMargin: 6
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        maximumLineCount: 1
        text: button.text
        color: "white"
        style: Text.Raised
        styleColor: "#80000000"
        font.family: Skin.bodyFont
        font.pixelSize: 15
        font.weight: Font.Bold
    }
    MouseArea {
        id: area
        anchors.fill: parent
        enabled: button.enabled
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onPressed: mouse => mouse.accepted = guard.armed
        onClicked: button.activate()
    }
}
