import QtQuick
import QtQuick.Controls
import BoardGames

// The hands of the match, one row each: number, outcome, and every seat's score after the hand with
// its tag. `history` is the table the game prepares (names, rows, the bolts row); with `maxHeight`
// above 0 the hand rows scroll within it, starting at the latest hand, while the header and the
// bolts row stay put.
Item {
    id: table

    property var history: ({ "empty": true, "emptyText": "" })
    property real maxHeight: 0

    readonly property bool empty: !history || history.empty
    readonly property var names: empty ? [] : history.names
    readonly property var rows: empty ? [] : history.rows
    readonly property var boltsRow: empty ? null : history.boltsRow
    readonly property real scoreWidth: Math.min(64, width * 0.18)
    readonly property real labelWidth: width - scoreWidth * names.length
    // Tall enough for every row, or what is left of `maxHeight` under the header and bolts row.
    readonly property real rowsHeight: {
        const all = rowColumn.implicitHeight
        if (maxHeight <= 0)
            return all
        const fixed = header.height + headerRule.height
                      + (boltsLine.visible ? boltsRule.height + boltsLine.height : 0)
        return Math.max(0, Math.min(all, maxHeight - fixed))
    }

    implicitWidth: 360
    implicitHeight: empty ? emptyText.implicitHeight : layout.implicitHeight

    Text {
        id: emptyText
        width: table.width
        visible: table.empty
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: table.history ? (table.history.emptyText || "") : ""
        color: Skin.mutedText
        font.family: Skin.bodyFont
        font.pixelSize: 14
    }

    Column {
        id: layout
        width: table.width
        visible: !table.empty

        Row {
            id: header
            height: 32
            Text {
                width: table.labelWidth
                height: parent.height
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                text: table.empty ? "" : table.history.handTitle
                color: Skin.mutedText
                font.family: Skin.bodyFont
                font.pixelSize: 12
                font.weight: Font.Bold
            }
            Repeater {
                model: table.names
                // A name of two words takes two lines; one long word shrinks to the column (down
                // to 9); whatever still does not fit is cut, and a tap shows the whole name.
                Text {
                    id: columnName
                    objectName: "column-name"
                    width: table.scoreWidth
                    height: header.height
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    fontSizeMode: Text.Fit
                    minimumPixelSize: 9
                    lineHeight: 0.9
                    elide: Text.ElideRight
                    text: modelData
                    color: Skin.mutedText
                    font.family: Skin.bodyFont
                    font.pixelSize: 12
                    font.weight: Font.Bold
                    MouseArea {
                        anchors.fill: parent
                        enabled: columnName.truncated
                        onClicked: columnName.ToolTip.show(columnName.text, 3000)
                    }
                }
            }
        }
        Rectangle { id: headerRule; width: table.width; height: 1; color: Qt.rgba(1, 1, 1, 0.18) }

        Flickable {
            id: rowsView
            objectName: "hand-rows"
            width: table.width
            height: table.rowsHeight
            contentWidth: width
            contentHeight: rowColumn.implicitHeight
            interactive: contentHeight > height
            boundsBehavior: Flickable.StopAtBounds
            clip: table.maxHeight > 0

            // Rows settle their heights one by one as they are laid out; until the person scrolls,
            // the view follows the last of them.
            property bool _scrolledByHand: false
            function _showLatest() {
                if (!_scrolledByHand)
                    contentY = Math.max(0, contentHeight - height)
            }
            onMovementStarted: _scrolledByHand = true
            onContentHeightChanged: _showLatest()
            onHeightChanged: _showLatest()

            Column {
                id: rowColumn
                width: table.width
                Repeater {
                    model: table.rows
                    Item {
                        id: hand
                        readonly property var record: modelData
                        width: table.width
                        height: Math.max(outcome.implicitHeight, 34) + 8
                        opacity: record.made ? 1 : 0.6

                        Row {
                            anchors.verticalCenter: parent.verticalCenter
                            Row {
                                width: table.labelWidth
                                spacing: 4
                                anchors.verticalCenter: parent.verticalCenter
                                Text {
                                    width: 22
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: hand.record.number
                                    color: Skin.mutedText
                                    font.family: Skin.bodyFont
                                    font.pixelSize: 12
                                }
                                Image {
                                    width: status === Image.Ready ? 14 : 0
                                    height: 14
                                    anchors.verticalCenter: parent.verticalCenter
                                    visible: hand.record.golden && status === Image.Ready
                                    source: hand.record.golden ? "qrc:/assets/images/status/golden.png" : ""
                                    sourceSize.height: 28
                                    fillMode: Image.PreserveAspectFit
                                }
                                Text {
                                    id: outcome
                                    width: table.labelWidth - 30 - (hand.record.golden ? 18 : 0)
                                    anchors.verticalCenter: parent.verticalCenter
                                    wrapMode: Text.WordWrap
                                    maximumLineCount: 2
                                    elide: Text.ElideRight
                                    text: hand.record.outcome
                                    color: Skin.text
                                    font.family: Skin.bodyFont
                                    font.pixelSize: 13
                                }
                            }
                            Repeater {
                                model: hand.record.cells
                                Column {
                                    width: table.scoreWidth
                                    anchors.verticalCenter: parent.verticalCenter
                                    Text {
                                        width: parent.width
                                        horizontalAlignment: Text.AlignHCenter
                                        text: modelData.score
                                        color: modelData.declarer ? Skin.gold : Skin.text
                                        font.family: Skin.displayFont
                                        font.pixelSize: 15
                                        font.weight: modelData.declarer ? Font.Black : Font.Normal
                                    }
                                    Text {
                                        width: parent.width
                                        visible: text.length > 0
                                        horizontalAlignment: Text.AlignHCenter
                                        elide: Text.ElideRight
                                        text: modelData.tag || ""
                                        color: Skin.mutedText
                                        font.family: Skin.bodyFont
                                        font.pixelSize: 10
                                    }
                                }
                            }
                        }
                        Rectangle {
                            anchors.bottom: parent.bottom
                            width: parent.width
                            height: 1
                            color: Qt.rgba(1, 1, 1, 0.07)
                        }
                    }
                }
            }
        }

        Rectangle {
            id: boltsRule
            width: table.width
            height: 1
            visible: boltsLine.visible
            color: Qt.rgba(1, 1, 1, 0.18)
        }
        Row {
            id: boltsLine
            visible: !!table.boltsRow
            height: visible ? 30 : 0
            Text {
                width: table.labelWidth
                height: boltsLine.height
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                text: boltsLine.visible ? table.boltsRow.label : ""
                color: Skin.mutedText
                font.family: Skin.bodyFont
                font.pixelSize: 12
                font.weight: Font.Bold
            }
            Repeater {
                model: boltsLine.visible ? table.boltsRow.bolts : []
                Text {
                    width: table.scoreWidth
                    height: boltsLine.height
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: modelData
                    color: Skin.text
                    font.family: Skin.displayFont
                    font.pixelSize: 14
                }
            }
        }
    }
}
