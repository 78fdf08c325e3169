import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import QtQuick.Shapes
import BoardGames
import Ledrin.I18n
import Ledrin.Pages

// The rules of the game in the interface language: a list of sections that open and close. The
// model holds the sections, their blocks and which ones are open; this page only draws them.
Page {
    id: page
    property string route
    // The anchor of the section to open at, when a link leads here; the list starts at it.
    property string section
    // Until the linked section is in place it opens at once: growing, it would still be short
    // when the list scrolls to it, and near the end of the list it could not reach the top.
    property bool landing: section !== ""
    background: FeltBackground {}

    RulesModel {
        id: rules
        Component.onCompleted: {
            load(S.language)
            const index = openSection(page.section)
            if (index >= 0)
                Qt.callLater(() => sections.showAtTop(index))
            else
                page.landing = false
        }
    }

    header: ToolBar {
        height: 56
        background: Rectangle { color: Skin.panelBottom }
        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            ToolButton {
                objectName: "rules-back"
                text: "‹"
                font.pixelSize: 30
                Accessible.name: KitStrings.current.back
                onClicked: window.pop()
                FocusRing {
                    visible: parent.visualFocus
                    margin: -4
                    cornerRadius: 8
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: S.menuHelp
                color: Skin.gold
                font.family: Skin.displayFont
                font.pixelSize: 22
                font.weight: Font.Black
                font.letterSpacing: 0.5
            }
        }
    }

    BusyIndicator {
        anchors.centerIn: parent
        running: rules.loading
        visible: running
        Material.accent: Skin.gold
    }

    Text {
        objectName: "rules-unavailable"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 48)
        visible: rules.failed
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: S.rulesUnavailable
        color: Skin.mutedText
        font.family: Skin.bodyFont
        font.pixelSize: 18
    }

    ListView {
        id: sections
        anchors.fill: parent
        visible: !rules.loading && !rules.failed
        model: rules
        clip: true
        spacing: 12
        topMargin: 16
        bottomMargin: 24
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        // The section at the top, with the gap above it that the list's first section has. The
        // first placement rests on estimated heights of sections not yet built; the second, with
        // those built, is exact (or stops at the end of the list).
        function showAtTop(index) {
            for (let pass = 0; pass < 2; ++pass) {
                forceLayout()
                positionViewAtIndex(index, ListView.Beginning)
            }
            contentY = Math.max(originY - topMargin, contentY - topMargin)
            page.landing = false
        }
        delegate: Item {
            id: entry
            required property int index
            required property string title
            required property var blocks
            required property bool hasBlocks
            required property bool expanded

            x: Math.max(12, (sections.width - width) / 2)
            width: Math.min(680, sections.width - 24)
            height: hasBlocks ? panel.height : groupHeader.height

            Text {
                id: groupHeader
                visible: !entry.hasBlocks
                width: parent.width
                topPadding: 12
                leftPadding: 6
                text: entry.title
                color: Skin.text
                font.family: Skin.displayFont
                font.pixelSize: 20
                font.weight: Font.Black
                wrapMode: Text.WordWrap
            }

            Rectangle {
                id: panel
                visible: entry.hasBlocks
                width: parent.width
                height: titleRow.height + body.height
                radius: Skin.radius
                gradient: Gradient {
                    GradientStop { position: 0; color: Skin.panelTop }
                    GradientStop { position: 1; color: Skin.panelBottom }
                }
                border.color: Skin.border
                border.width: 1

                Item {
                    id: titleRow
                    objectName: "rules-section-" + entry.index
                    width: parent.width
                    height: Math.max(56, titleText.implicitHeight + 28)
                    Text {
                        id: titleText
                        anchors.verticalCenter: parent.verticalCenter
                        x: 18
                        width: parent.width - x - chevron.width - 32
                        text: entry.title
                        color: Skin.gold
                        font.family: Skin.bodyFont
                        font.pixelSize: 18
                        font.weight: Font.Bold
                        wrapMode: Text.WordWrap
                    }
                    Chevron {
                        id: chevron
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.right: parent.right
                        anchors.rightMargin: 18
                        rotation: entry.expanded ? 180 : 0
                        Behavior on rotation { NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: rules.toggle(entry.index)
                    }
                }

                // The open section's blocks; they exist only while the section is open or closing.
                Item {
                    id: body
                    y: titleRow.height
                    width: parent.width
                    height: entry.expanded ? blockList.implicitHeight : 0
                    clip: true
                    Behavior on height {
                        enabled: !page.landing
                        NumberAnimation { duration: 180; easing.type: Easing.OutCubic }
                    }
                    Loader {
                        id: blockList
                        x: 18
                        width: parent.width - 36
                        active: entry.expanded || body.height > 0
                        sourceComponent: Column {
                            spacing: 8
                            bottomPadding: 18
                            Repeater {
                                model: entry.blocks
                                BlockView { width: blockList.width; block: modelData }
                            }
                        }
                    }
                }
            }
        }
    }

    // A chevron pointing down, drawn as two strokes in the accent colour.
    component Chevron: Shape {
        width: 16
        height: 10
        ShapePath {
            strokeColor: Skin.gold
            strokeWidth: 2.5
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            startX: 1
            startY: 1
            PathLine { x: 8; y: 8.5 }
            PathLine { x: 15; y: 1 }
        }
    }

    // One block of a section: a heading, a paragraph, a bullet list or a two-column table.
    component BlockView: Loader {
        id: view
        property var block
        sourceComponent: ({
            heading: heading, paragraph: paragraph, bullets: bullets, table: table
        })[block.kind]

        Component {
            id: heading
            Text {
                topPadding: 10
                text: view.block.text
                color: Skin.gold
                font.family: Skin.bodyFont
                font.pixelSize: 17
                font.weight: Font.Bold
                wrapMode: Text.WordWrap
            }
        }
        Component {
            id: paragraph
            BodyText { text: view.block.text }
        }
        Component {
            id: bullets
            Column {
                spacing: 4
                Repeater {
                    model: view.block.items
                    RowLayout {
                        width: view.width
                        spacing: 8
                        BodyText {
                            Layout.alignment: Qt.AlignTop
                            text: "•"
                            color: Skin.gold
                        }
                        BodyText {
                            Layout.fillWidth: true
                            text: modelData
                        }
                    }
                }
            }
        }
        Component {
            id: table
            Column {
                spacing: 4
                Repeater {
                    model: view.block.rows
                    RowLayout {
                        width: view.width
                        spacing: 16
                        BodyText {
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignTop
                            text: modelData.label
                        }
                        BodyText {
                            Layout.maximumWidth: view.width * 0.45
                            Layout.alignment: Qt.AlignTop
                            horizontalAlignment: Text.AlignRight
                            text: modelData.value
                            color: Skin.gold
                        }
                    }
                }
            }
        }
    }

    component BodyText: Text {
        color: Skin.text
        font.family: Skin.bodyFont
        font.pixelSize: 15
        lineHeight: 1.15
        wrapMode: Text.WordWrap
    }
}
