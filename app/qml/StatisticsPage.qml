import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Dialogs
import BoardGames
import Ledrin.I18n
import Ledrin.Pages

// The person's lifetime figures: a chart of the final score in the newest matches, panels of
// label/value rows, and the matches to replay (with the imported ones). StatisticsModel reads the
// archive and writes every text; this page draws them, in one column, or two on a wide screen.
Page {
    id: page
    property string route
    // The match rows are made as the list is scrolled towards its end, a batch at a time: made all
    // at once, the archive's 200 rows cost the page's opening tens of milliseconds and megabytes.
    readonly property int rowBatch: 30
    property int shownMatches: rowBatch
    background: FeltBackground {}

    StatisticsModel { id: stats }

    header: ToolBar {
        height: 56
        background: Rectangle { color: Skin.panelBottom }
        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            ToolButton {
                objectName: "statistics-back"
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
                width: page.width - 160
                elide: Text.ElideRight
                text: S.statsTitle
                color: Skin.gold
                font.family: Skin.displayFont
                font.pixelSize: 22
                font.weight: Font.Black
                font.letterSpacing: 0.5
            }
        }
    }

    ToolButton {
        objectName: "statistics-import"
        parent: page.header
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        icon.source: "qrc:/assets/images/icons/import.svg"
        icon.color: "transparent"
        text: S.statsImport
        display: page.width < 520 ? AbstractButton.IconOnly : AbstractButton.TextBesideIcon
        font.capitalization: Font.MixedCase
        Accessible.name: S.statsImport
        ToolTip.visible: hovered
        ToolTip.text: S.statsImport
        // One import at a time: the file is checked off the screen's thread.
        enabled: !stats.importing
        FocusRing {
            visible: parent.visualFocus
            margin: -2
            cornerRadius: 8
        }
        onClicked: {
            importDialog.currentFolder = stats.exchangeFolder()
            importDialog.open()
        }
    }

    FileDialog {
        id: importDialog
        objectName: "statistics-import-dialog"
        fileMode: FileDialog.OpenFile
        nameFilters: ["JSON (*.json)"]
        selectedNameFilter.index: 0
        acceptLabel: S.fileOpen
        onAccepted: page.importFile(selectedFile)
    }

    function importFile(file) { stats.importFile(file) }
    Connections {
        target: stats
        function onImportFinished(refusal, done) {
            if (refusal === "") {
                notice.show(done, false)
                return
            }
            const dialog = refusalDialog.createObject(page, { objectName: "import-refused",
                                                               title: S.importFailedTitle,
                                                               body: refusal })
            dialog.closed.connect(dialog.destroy)
            dialog.open()
        }
    }
    Component { id: refusalDialog; AppDialog {} }

    // Removing cannot be taken back, so it is asked first.
    function askToRemove(match) {
        const dialog = refusalDialog.createObject(page, {
            objectName: "remove-match-question",
            title: S.statsRemoveTitle,
            body: match.title + "\n\n" + S.statsRemoveBody,
            confirmText: S.statsRemoveMatch
        })
        dialog.answered.connect(confirmed => {
            if (confirmed)
                stats.removeMatch(match.id, match.imported)
        })
        dialog.closed.connect(dialog.destroy)
        dialog.open()
    }

    Text {
        objectName: "statistics-empty"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 48)
        visible: stats.empty && stats.matches.length === 0 && stats.unreadableNote === ""
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: S.statsEmpty
        color: Skin.mutedText
        font.family: Skin.bodyFont
        font.pixelSize: 18
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        visible: !stats.empty || stats.matches.length > 0 || stats.unreadableNote !== ""
        contentHeight: content.height + 40
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        FocusFollower { flickable: scroller }
        onContentYChanged: {
            if (page.shownMatches < stats.matches.length && contentY + height > contentHeight - height)
                page.shownMatches += page.rowBatch
        }

        readonly property int columns: width >= 860 ? 2 : 1
        readonly property real panelWidth:
            Math.min(columns === 2 ? 460 : 640, (width - 24 - (columns - 1) * 16) / columns)

        Column {
            id: content
            y: 16
            x: (scroller.width - width) / 2
            width: scroller.columns * scroller.panelWidth + (scroller.columns - 1) * 16
            spacing: 16

            // Archived matches whose files could not be read are left out of every figure.
            Text {
                objectName: "statistics-unreadable"
                visible: stats.unreadableNote !== ""
                width: parent.width
                wrapMode: Text.WordWrap
                text: stats.unreadableNote
                color: Skin.mutedText
                font.family: Skin.bodyFont
                font.pixelSize: 15
            }

            Panel {
                objectName: "statistics-chart"
                visible: !stats.empty
                width: parent.width
                title: S.statsChart
                ScoreChart {
                    width: parent.width
                    height: 150
                }
            }

            Flow {
                width: parent.width
                visible: !stats.empty
                spacing: 16
                Repeater {
                    model: stats.sections
                    Panel {
                        required property var modelData
                        required property int index
                        objectName: "statistics-section-" + index
                        width: scroller.panelWidth
                        title: modelData.title
                        note: index === 0 ? S.statsRangeNote : ""
                        Repeater {
                            model: modelData.rows
                            FigureRow {
                                required property var modelData
                                objectName: "statistics-" + modelData.key
                                label: modelData.label
                                value: modelData.value
                            }
                        }
                    }
                }
            }

            Panel {
                objectName: "statistics-matches"
                visible: stats.matches.length > 0
                width: parent.width
                title: S.statsYourMatches
                Repeater {
                    model: Math.min(page.shownMatches, stats.matches.length)
                    MatchRow {
                        required property int index
                        objectName: "statistics-match-" + index
                        match: stats.matches[index]
                        onClicked: window.push("/replay", null, { matchId: match.id })
                        onRemoveRequested: page.askToRemove(match)
                    }
                }
            }
        }
    }

    // A rounded panel with a title, its rows one under the other, and an optional note under them.
    component Panel: Rectangle {
        id: panel
        property string title
        property string note
        default property alias rows: body.data
        height: heading.height + body.height + (noteText.visible ? noteText.height : 0) + 14
        radius: Skin.radius
        gradient: Gradient {
            GradientStop { position: 0; color: Skin.panelTop }
            GradientStop { position: 1; color: Skin.panelBottom }
        }
        border.color: Skin.border
        border.width: 1
        Text {
            id: heading
            x: 18
            width: parent.width - 36
            topPadding: 14
            bottomPadding: 8
            text: panel.title
            color: Skin.gold
            font.family: Skin.bodyFont
            font.pixelSize: 18
            font.weight: Font.Bold
            wrapMode: Text.WordWrap
        }
        Column {
            id: body
            x: 18
            y: heading.height
            width: parent.width - 36
            spacing: 2
        }
        Text {
            id: noteText
            x: 18
            y: heading.height + body.height + 6
            width: parent.width - 36
            visible: text !== ""
            text: panel.note
            color: Skin.mutedText
            font.family: Skin.bodyFont
            font.pixelSize: 12
            wrapMode: Text.WordWrap
        }
    }

    // One figure: its name on the left, its value on the right.
    component FigureRow: Item {
        property alias label: labelText.text
        property alias value: valueText.text
        width: parent ? parent.width : 0
        height: Math.max(labelText.implicitHeight, valueText.implicitHeight) + 10
        Text {
            id: labelText
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - valueText.width - 12
            color: Skin.text
            font.family: Skin.bodyFont
            font.pixelSize: 15
            wrapMode: Text.WordWrap
        }
        Text {
            id: valueText
            objectName: "value"
            anchors.verticalCenter: parent.verticalCenter
            anchors.right: parent.right
            width: Math.min(implicitWidth, parent.width * 0.55)
            horizontalAlignment: Text.AlignRight
            color: Skin.text
            font.family: Skin.bodyFont
            font.pixelSize: 15
            font.weight: Font.Bold
            wrapMode: Text.WordWrap
        }
    }

    // A match to replay: when it ended and how, its difficulty, hands and the person's score.
    component MatchRow: Item {
        id: matchRow
        property var match
        signal clicked()
        signal removeRequested()
        width: parent ? parent.width : 0
        height: rowText.height + 16
        // On the keyboard: Tab reaches the row, Enter replays it, Delete asks to remove it.
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: match.title
        Keys.onPressed: event => {
            if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space)
                matchRow.clicked()
            else if (event.key === Qt.Key_Delete)
                matchRow.removeRequested()
            else
                return
            event.accepted = true
        }
        FocusRing {
            visible: matchRow.activeFocus
            margin: 4
            cornerRadius: 6
        }
        Rectangle {
            anchors.fill: parent
            radius: 6
            color: rowArea.pressed ? Qt.rgba(1, 1, 1, 0.08) : "transparent"
        }
        Column {
            id: rowText
            y: 8
            width: parent.width - chevron.width - removeButton.width - 12
            spacing: 2
            Row {
                width: parent.width
                spacing: 8
                Text {
                    width: Math.min(implicitWidth, parent.width - (tag.visible ? tag.width + 8 : 0))
                    text: matchRow.match.title
                    elide: Text.ElideRight
                    color: Skin.text
                    font.family: Skin.bodyFont
                    font.pixelSize: 15
                    font.weight: Font.Bold
                }
                Text {
                    id: tag
                    visible: matchRow.match.imported
                    text: S.statsImportedTag
                    color: Skin.gold
                    font.family: Skin.bodyFont
                    font.pixelSize: 12
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            Text {
                width: parent.width
                text: matchRow.match.detail
                wrapMode: Text.WordWrap
                color: Skin.mutedText
                font.family: Skin.bodyFont
                font.pixelSize: 13
            }
        }
        Text {
            id: chevron
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: "›"
            color: Skin.gold
            font.pixelSize: 26
        }
        MouseArea {
            id: rowArea
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: matchRow.clicked()
        }
        ToolButton {
            id: removeButton
            objectName: "remove-match"
            anchors.right: chevron.left
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            height: 40
            text: "✕"
            font.pixelSize: 16
            Material.foreground: Skin.mutedText
            Accessible.name: S.statsRemoveMatch
            ToolTip.visible: hovered
            ToolTip.text: S.statsRemoveMatch
            ToolTip.delay: 500
            onClicked: matchRow.removeRequested()
            FocusRing {
                visible: parent.visualFocus
                margin: -4
                cornerRadius: 8
            }
        }
    }

    NoticeLine {
        id: notice
        objectName: "statistics-notice"
        showFor: 5000
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
    }

    // The person's final score match by match, oldest on the left: a line through the scores, a
    // dot per match (gold when won), and the zero line.
    component ScoreChart: Canvas {
        id: chart
        readonly property var points: stats.chart
        readonly property int low: stats.chartLow
        readonly property int high: stats.chartHigh
        onPointsChanged: requestPaint()
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()

        function yOf(score) {
            const top = 14, bottom = height - 14
            return bottom - (score - low) / (high - low) * (bottom - top)
        }
        function xOf(index) {
            const count = points.length
            return count < 2 ? width / 2 : 12 + index * (width - 24) / (count - 1)
        }

        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.strokeStyle = Skin.border
            ctx.lineWidth = 1
            ctx.beginPath()
            ctx.moveTo(0, yOf(0))
            ctx.lineTo(width, yOf(0))
            ctx.stroke()
            ctx.fillStyle = Skin.mutedText
            ctx.font = "11px sans-serif"
            ctx.fillText(String(high), 2, 11)
            ctx.fillText(String(low), 2, height - 2)
            ctx.strokeStyle = Skin.gold
            ctx.lineWidth = 2
            ctx.beginPath()
            for (let i = 0; i < points.length; ++i) {
                if (i === 0) ctx.moveTo(xOf(i), yOf(points[i].score))
                else ctx.lineTo(xOf(i), yOf(points[i].score))
            }
            ctx.stroke()
            for (let i = 0; i < points.length; ++i) {
                ctx.beginPath()
                ctx.fillStyle = points[i].won ? Skin.gold : Skin.panel
                ctx.strokeStyle = Skin.gold
                ctx.lineWidth = 1.5
                ctx.arc(xOf(i), yOf(points[i].score), 4.5, 0, 2 * Math.PI)
                ctx.fill()
                ctx.stroke()
            }
        }
    }
}
