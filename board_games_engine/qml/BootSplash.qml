import QtQuick

// Draws a copy of the launch screen over the first screen and fades it away: the logo loads (or
// one second passes), the next frame is drawn, 900 ms later a 600 ms fade begins. Until it ends
// the overlay takes every tap.
Item {
    id: splash

    property url logo
    property int logoSize: 256
    property bool showing: true
    // Removes the platform's own launch screen; called once, after the first drawn frame.
    property var removeNativeSplash: function () {}

    property bool _began: false
    property real t: 0
    anchors.fill: parent
    visible: showing
    z: 1000

    function _easeInOutCubic(x) { return x < 0.5 ? 4 * x * x * x : 1 - Math.pow(-2 * x + 2, 3) / 2 }
    function _easeOutCubic(x) { return 1 - Math.pow(1 - x, 3) }
    function _easeOut(x) { return 1 - (1 - x) * (1 - x) }

    function begin() {
        if (_began || !showing)
            return
        _began = true
        fallback.stop()
        frameWait.start()
    }

    Rectangle {
        anchors.fill: parent
        color: "#5A2530"
        opacity: 1 - splash._easeInOutCubic(splash.t)
    }
    Image {
        id: logoImage
        anchors.centerIn: parent
        width: splash.logoSize
        height: splash.logoSize
        source: splash.logo
        asynchronous: true
        opacity: 1 - splash._easeOut(Math.min(splash.t / 0.55, 1))
        scale: 1 + 0.08 * splash._easeOutCubic(splash.t)
        onStatusChanged: if (status === Image.Ready || status === Image.Error) splash.begin()
    }
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        preventStealing: true
    }

    Timer { id: fallback; interval: 1000; running: true; onTriggered: splash.begin() }
    // One frame after begin: the first screen is on display under the copy.
    Timer {
        id: frameWait
        interval: 16
        onTriggered: {
            splash.removeNativeSplash()
            hold.start()
        }
    }
    Timer { id: hold; interval: 900; onTriggered: fade.start() }
    NumberAnimation {
        id: fade
        target: splash
        property: "t"
        from: 0
        to: 1
        duration: 600
        onFinished: splash.showing = false
    }
}
