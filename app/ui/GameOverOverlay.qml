import QtQuick
import QtQuick.Shapes
import BoardGames
import Ledrin.I18n

// The end of the match over the whole screen: a trophy, the headline, the final standings and the
// way on (Play Again when a restart is offered, Main Menu). The parts come in one after another
// over 1400 ms. From 720 of usable width, and on any screen held sideways from 560, the hero and
// the standings stand side by side; narrower, they scroll in one column above the actions. On a
// short screen the hero is smaller, so that the headline and the ranks show without scrolling.
// Only the first action chosen is reported.
Item {
    id: overlay
    objectName: "game-over-overlay"

    property var summary: ({})
    // A line under the standings (online: whether the deals were fair); a warning is drawn in the
    // error colour.
    property string footnote: ""
    property bool footnoteWarns: false
    property bool offerRestart: false
    property bool offerStatistics: false
    // The screen's safe area; the backdrop covers everything, the content stays inside.
    property real safeLeft: 0
    property real safeTop: 0
    property real safeRight: 0
    property real safeBottom: 0
    signal mainMenuRequested()
    signal playAgainRequested()
    signal statisticsRequested()

    readonly property real availableWidth: width - safeLeft - safeRight
    readonly property real availableHeight: height - safeTop - safeBottom
    readonly property bool wide: availableWidth >= 720
                                 || (availableWidth >= 560 && availableWidth > availableHeight)
    readonly property bool compact: availableHeight < (wide ? 520 : 720)
    // Runs from 0 to 1 over the entrance; each part reads its own stage of it.
    property real t: 0
    readonly property bool actionsShown: t >= 0.8

    property bool _chosen: false
    function _choose(report) {
        if (_chosen)
            return
        _chosen = true
        report()
    }

    function _stage(start, end) { return Math.max(0, Math.min(1, (t - start) / (end - start))) }
    function _easeOutCubic(x) { return 1 - Math.pow(1 - x, 3) }
    // Elastic ease-out with a period of 0.4: overshoots to about 1.25 before settling on 1.
    function _elasticOut(x) {
        if (x <= 0 || x >= 1)
            return x
        return Math.pow(2, -10 * x) * Math.sin((x - 0.1) * 2 * Math.PI / 0.4) + 1
    }
    function _reveal(start, end) { return _easeOutCubic(_stage(start, end)) }

    NumberAnimation {
        id: entrance
        target: overlay
        property: "t"
        from: 0
        to: 1
        duration: 1400
    }
    Component.onCompleted: if (visible) entrance.start()
    onVisibleChanged: if (visible && t === 0) entrance.start()

    Shape {
        anchors.fill: parent
        ShapePath {
            strokeColor: "transparent"
            fillGradient: RadialGradient {
                centerX: overlay.width / 2
                centerY: overlay.height * 0.35
                centerRadius: 1.1 * Math.min(overlay.width, overlay.height)
                focalX: centerX
                focalY: centerY
                // Opaque: the table's plates and cards showing through would cross the texts.
                GradientStop { position: 0; color: "#FF1B2C24" }
                GradientStop { position: 1; color: "#FF080D0B" }
            }
            startX: 0; startY: 0
            PathLine { x: overlay.width; y: 0 }
            PathLine { x: overlay.width; y: overlay.height }
            PathLine { x: 0; y: overlay.height }
            PathLine { x: 0; y: 0 }
        }
    }
    // Modal: nothing under the overlay sees a press, a wheel or even the pointer's hover.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        onWheel: wheel => wheel.accepted = true
    }

    Component {
        id: hero
        Column {
            id: heroColumn
            // How wide the headline may grow before it wraps: the hero's column in the wide
            // layout, the screen in the narrow one.
            property real textWidth: overlay.availableWidth - 48
            Reveal {
                anchors.horizontalCenter: parent.horizontalCenter
                progress: overlay._elasticOut(overlay._stage(0.1, 0.55))
                // The badge's place; on a short screen it is drawn at two thirds.
                Item {
                    readonly property real size: overlay.compact ? 64 : 96
                    width: size
                    height: size
                    Trophy {
                        anchors.centerIn: parent
                        progress: parent.parent.progress * parent.size / 96
                    }
                }
            }
            Item { width: 1; height: overlay.compact ? 8 : 14 }
            Reveal {
                anchors.horizontalCenter: parent.horizontalCenter
                progress: overlay._reveal(0.35, 0.6)
                Text {
                    objectName: "game-over-title"
                    text: S.gameOverTitle.toUpperCase()
                    color: "#B2A19A"
                    font.family: Skin.bodyFont
                    font.pixelSize: 13
                    font.weight: Font.Bold
                    font.letterSpacing: 4
                }
            }
            Item { width: 1; height: 6 }
            Reveal {
                anchors.horizontalCenter: parent.horizontalCenter
                progress: overlay._reveal(0.45, 0.7)
                Text {
                    x: headline.x
                    y: headline.y + 2
                    width: headline.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: headline.text
                    font: headline.font
                    color: Qt.rgba(0, 0, 0, 0.55)
                }
                Text {
                    id: headline
                    objectName: "game-over-headline"
                    width: Math.min(headlineMetrics.width + 4, heroColumn.textWidth)
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: overlay.summary.headline || ""
                    color: "#E0B15C"
                    font.family: Skin.displayFont
                    font.pixelSize: overlay.compact ? 26 : 34
                    font.weight: Font.Black
                    font.letterSpacing: 1
                    TextMetrics {
                        id: headlineMetrics
                        font: headline.font
                        text: headline.text
                    }
                }
            }
        }
    }

    Component {
        id: standings
        Reveal {
            progress: overlay._reveal(0.6, 0.85)
            Column {
                width: parent.width
                spacing: 12
                StandingsPanel {
                    width: parent.width
                    summary: overlay.summary
                }
                Text {
                    objectName: "deal-check"
                    width: parent.width
                    visible: text !== ""
                    text: overlay.footnote
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                    color: overlay.footnoteWarns ? Skin.error : "#9FC7AE"
                    font.family: Skin.bodyFont
                    font.pixelSize: 13
                    font.weight: overlay.footnoteWarns ? Font.Bold : Font.Normal
                }
            }
        }
    }

    Component {
        id: actions
        Reveal {
            progress: overlay._reveal(0.8, 1.0)
            Column {
                width: parent.width
                spacing: 4
                PillButton {
                    objectName: "playAgain"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(360, parent.width)
                    visible: overlay.offerRestart
                    enabled: overlay.actionsShown
                    text: S.gameOverRematch
                    onClicked: overlay._choose(overlay.playAgainRequested)
                }
                TextAction {
                    objectName: "statistics"
                    visible: overlay.offerStatistics
                    text: S.statsTitle
                    onActivated: overlay.statisticsRequested()
                }
                TextAction {
                    objectName: "mainMenu"
                    text: S.gameOverMenu
                    onActivated: overlay._choose(overlay.mainMenuRequested)
                }
            }
        }
    }

    Item {
        id: safeArea
        x: overlay.safeLeft
        y: overlay.safeTop
        width: overlay.availableWidth
        height: overlay.height - overlay.safeTop - overlay.safeBottom

        Loader {
            id: layout
            anchors.fill: parent
            sourceComponent: overlay.wide ? wideLayout : narrowLayout
        }
    }

    Component {
        id: wideLayout
        Row {
            objectName: "wide"
            Item {
                width: safeArea.width * 5 / 11
                height: safeArea.height
                Column {
                    anchors.centerIn: parent
                    width: parent.width - 48
                    spacing: overlay.compact ? 12 : 28
                    Loader {
                        id: wideHero
                        anchors.horizontalCenter: parent.horizontalCenter
                        sourceComponent: hero
                        onLoaded: item.textWidth = Qt.binding(() => wideHero.parent.width)
                    }
                    Loader {
                        width: Math.min(360, parent.width)
                        anchors.horizontalCenter: parent.horizontalCenter
                        sourceComponent: actions
                    }
                }
            }
            HintedScrollView {
                width: safeArea.width * 6 / 11
                height: safeArea.height
                leftPadding: 8
                topPadding: overlay.compact ? 12 : 24
                rightPadding: 24
                bottomPadding: 24
                Loader {
                    x: (parent.width - width) / 2
                    width: Math.min(460, parent.width)
                    sourceComponent: standings
                }
            }
        }
    }

    Component {
        id: narrowLayout
        Column {
            objectName: "narrow"
            HintedScrollView {
                width: safeArea.width
                height: safeArea.height - strip.height
                leftPadding: 20
                topPadding: 20
                rightPadding: 20
                bottomPadding: 8
                Column {
                    width: parent.width
                    spacing: 20
                    Loader {
                        anchors.horizontalCenter: parent.horizontalCenter
                        sourceComponent: hero
                    }
                    Loader {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Math.min(460, parent.width)
                        sourceComponent: standings
                    }
                }
            }
            Rectangle {
                id: strip
                width: safeArea.width
                height: stripActions.height + 32
                gradient: Gradient {
                    GradientStop { position: 0; color: "transparent" }
                    GradientStop { position: 1; color: "#F2080D0B" }
                }
                Loader {
                    id: stripActions
                    y: 16
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(460, parent.width - 40)
                    sourceComponent: actions
                }
            }
        }
    }

    // An action drawn as bold text under the main button, behind a tap guard.
    component TextAction: Text {
        id: action
        signal activated()
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(360, parent.width)
        height: overlay.compact ? 40 : 48
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: area.pressed ? Skin.gold : Skin.text
        font.family: Skin.bodyFont
        font.pixelSize: 16
        font.weight: Font.Bold
        font.underline: area.containsMouse
        TapGuard { id: guard }
        Component.onCompleted: guard.shown()
        // A Tab stop like the main button; Enter, Return or Space take it through the same guard.
        activeFocusOnTab: overlay.actionsShown
        Accessible.role: Accessible.Button
        Accessible.name: text
        Keys.onPressed: event => {
            if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                if (guard.tap())
                    action.activated()
                event.accepted = true
            }
        }
        MouseArea {
            id: area
            anchors.fill: parent
            enabled: overlay.actionsShown
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: if (guard.tap()) action.activated()
        }
        FocusRing {
            visible: action.activeFocus
            margin: -4
            cornerRadius: 10
        }
    }
}
