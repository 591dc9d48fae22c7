import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Varnette

// The top bar's drop-down over the whole window: a clear layer that closes it on a click
// outside the field and the card, and the card 8 pixels below the field with the suggestions
// (while a query is typed) beside the search history.
Item {
    id: root

    required property DesktopTopBarModel model
    // The field the card hangs from.
    required property Item field

    readonly property point anchor: field ? field.mapToItem(root, 0, field.height + 8)
                                          : Qt.point(0, 0)

    objectName: "desktopSearchDropdown"

    // A press outside takes the focus and closes at once, and still reaches what lies beneath,
    // as on any desktop; a press on the field simply goes through. The close waits for the
    // press to be delivered: it destroys this layer.
    MouseArea {
        anchors.fill: parent
        onPressed: mouse => {
            mouse.accepted = false
            const inField = root.field.mapFromItem(root, mouse.x, mouse.y)
            if (!root.field.contains(inField))
                Qt.callLater(root.model.dismiss)
        }
    }

    Rectangle {
        id: card
        objectName: "desktopSearchCard"
        x: root.anchor.x
        y: root.anchor.y
        width: Math.min(540, root.width - x - 12)
        // Heading and rows, at most 360.
        height: Math.min(360, 24 + 28 + 32 * Math.max(1, root.model.recentKeywords.length,
                                                    root.model.hasQuery ? root.model.suggestions.length : 0))
        radius: 14
        color: Theme.scheme.surfaceContainerLow
        border.width: 1
        border.color: ComponentRules.withOpacity(Theme.scheme.outlineVariant, 0.6)
        clip: true

        // A press anywhere on the card keeps a pending close from closing it; the pointer over
        // it hovers nothing of the page beneath (a tooltip would open over the card).
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            onPressed: mouse => {
                root.model.cancelPendingClose()
                mouse.accepted = true
            }
        }

        RowLayout {
            id: content
            anchors.fill: parent
            anchors.margins: 12
            spacing: 12

            ColumnLayout {
                objectName: "suggestionPane"
                visible: root.model.hasQuery
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 8

                Text {
                    text: "搜索建议"
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.text.labelLarge.fontSize
                    font.weight: 600
                    color: Theme.scheme.onSurfaceVariant
                }
                BusyRing {
                    visible: root.model.suggestionSection === "loading"
                    size: 18
                }
                Text {
                    visible: root.model.suggestionSection === "empty"
                    text: "继续输入以获取联想词"
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.text.bodySmall.fontSize
                    color: Theme.scheme.onSurfaceVariant
                }
                ListView {
                    objectName: "suggestionList"
                    Accessible.role: Accessible.List
                    Accessible.name: "搜索建议"
                    visible: root.model.suggestionSection === "list"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    model: root.model.suggestions
                    delegate: Rectangle {
                        id: suggestionRow
                        required property string modelData
                        Accessible.role: Accessible.ListItem
                        Accessible.name: modelData
                        width: ListView.view.width
                        height: 32
                        radius: 8
                        color: suggestionHover.hovered
                               ? ComponentRules.withOpacity(Theme.scheme.onSurface, 0.06)
                               : "transparent"
                        HighlightText {
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.leftMargin: 8
                            anchors.rightMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            sourceText: suggestionRow.modelData
                            query: root.model.trimmedQuery
                        }
                        HoverHandler {
                            id: suggestionHover
                            cursorShape: Qt.PointingHandCursor
                        }
                        TapHandler { onTapped: root.model.select(suggestionRow.modelData) }
                    }
                }
                // Without rows the heading stays at the top.
                Item {
                    visible: root.model.suggestionSection !== "list"
                    Layout.fillHeight: true
                }
            }

            Rectangle {
                visible: root.model.hasQuery
                Layout.preferredWidth: 1
                Layout.fillHeight: true
                color: ComponentRules.withOpacity(Theme.scheme.outlineVariant, 0.6)
            }

            ColumnLayout {
                objectName: "historyPane"
                Layout.preferredWidth: root.model.hasQuery ? 280 : -1
                Layout.maximumWidth: 280
                Layout.fillWidth: !root.model.hasQuery
                Layout.fillHeight: true
                spacing: 8

                RowLayout {
                    Layout.fillWidth: true
                    Text {
                        Layout.fillWidth: true
                        text: "搜索历史"
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.text.labelLarge.fontSize
                        font.weight: 600
                        color: Theme.scheme.onSurfaceVariant
                    }
                    Text {
                        objectName: "clearHistory"
                        visible: root.model.recentKeywords.length > 0
                        text: "清空"
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.text.labelMedium.fontSize
                        color: clearHover.hovered ? Theme.scheme.primary
                                                  : Theme.scheme.onSurfaceVariant
                        HoverHandler {
                            id: clearHover
                            cursorShape: Qt.PointingHandCursor
                        }
                        TapHandler { onTapped: root.model.clearHistory() }
                    }
                }
                Text {
                    visible: root.model.recentKeywords.length === 0
                    text: "暂无搜索历史"
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.text.bodySmall.fontSize
                    color: Theme.scheme.onSurfaceVariant
                }
                ListView {
                    objectName: "historyList"
                    Accessible.role: Accessible.List
                    Accessible.name: "搜索历史"
                    visible: root.model.recentKeywords.length > 0
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    model: root.model.recentKeywords
                    delegate: Rectangle {
                        id: historyRow
                        required property string modelData
                        Accessible.role: Accessible.ListItem
                        Accessible.name: modelData
                        width: ListView.view.width
                        height: 32
                        radius: 8
                        color: historyHover.hovered
                               ? ComponentRules.withOpacity(Theme.scheme.onSurface, 0.06)
                               : "transparent"
                        Text {
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.leftMargin: 8
                            anchors.rightMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            text: historyRow.modelData
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.text.bodyMedium.fontSize
                            color: Theme.scheme.onSurface
                        }
                        HoverHandler {
                            id: historyHover
                            cursorShape: Qt.PointingHandCursor
                        }
                        TapHandler { onTapped: root.model.select(historyRow.modelData) }
                    }
                }
                Item {
                    visible: root.model.recentKeywords.length === 0
                    Layout.fillHeight: true
                }
            }
        }
    }
}
