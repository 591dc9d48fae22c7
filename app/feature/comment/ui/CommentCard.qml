import QtQuick
import Varnette

// One comment: avatar, name and badges, text, time and counts, up to two reply previews and
// the link to all replies. `card` is the bridge's data for its place; every text is plain.
Item {
    id: root

    required property var card
    // Run by the reply link; null leaves the link inert.
    property var onOpenReplies: null

    implicitHeight: row.height + (previews.visible ? previews.height + 10 : 0)
                    + (link.visible ? link.height + 8 : 0)

    Row {
        id: row
        width: parent.width
        spacing: 12

        CommonCachedAvatar {
            size: 36
            address: root.card.avatarUrl
            backgroundColor: Theme.scheme.surfaceContainer
            fallbackIcon: "person_outline"
            fallbackIconSize: 18
            fallbackIconColor: Theme.scheme.onSurfaceVariant
        }
        Column {
            width: parent.width - 48
            spacing: 6

            Row {
                width: parent.width
                spacing: 6
                Text {
                    objectName: "commentName"
                    width: Math.min(implicitWidth, parent.width - badges.width - 6)
                    text: root.card.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.text.labelLarge.fontSize
                    font.weight: 600
                    color: Theme.scheme.onSurfaceVariant
                }
                Row {
                    id: badges
                    spacing: 6
                    Repeater {
                        model: [{ shown: root.card.topBadge, label: "置顶", tint: Theme.scheme.primary },
                                { shown: root.card.hiddenBadge, label: "隐藏", tint: Theme.scheme.error }]
                        Rectangle {
                            required property var modelData
                            visible: modelData.shown
                            width: badgeText.implicitWidth + 12
                            height: badgeText.implicitHeight + 4
                            radius: height / 2
                            color: ComponentRules.withOpacity(modelData.tint, 0.12)
                            Text {
                                id: badgeText
                                anchors.centerIn: parent
                                text: parent.modelData.label
                                textFormat: Text.PlainText
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.text.labelSmall.fontSize
                                font.weight: 800
                                color: parent.modelData.tint
                            }
                        }
                    }
                }
            }
            Text {
                objectName: "commentText"
                width: parent.width
                wrapMode: Text.Wrap
                text: root.card.text
                textFormat: Text.PlainText
                lineHeight: 1.55
                font.family: Theme.fontFamily
                font.pixelSize: Theme.text.bodyMedium.fontSize
                color: Theme.scheme.onSurface
            }
            Flow {
                width: parent.width
                spacing: 12
                Repeater {
                    model: [root.card.time, root.card.likes, root.card.replies].concat(root.card.liked ? ["已点赞"] : [])
                    Text {
                        required property var modelData
                        required property int index
                        readonly property bool highlighted: index === 3
                        text: modelData
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.text.labelSmall.fontSize
                        font.weight: highlighted ? 700 : 600
                        color: highlighted ? Theme.scheme.primary : Theme.scheme.onSurfaceVariant
                    }
                }
            }
        }
    }

    Rectangle {
        id: previews
        visible: root.card.previews.length > 0
        anchors.top: row.bottom
        anchors.topMargin: 10
        width: parent.width
        height: previewColumn.implicitHeight + 16
        radius: 12
        color: ComponentRules.withOpacity(Theme.scheme.surfaceContainerHighest, 0.6)
        Column {
            id: previewColumn
            x: 12
            y: 8
            width: parent.width - 24
            spacing: 4
            Repeater {
                model: root.card.previews
                Row {
                    required property var modelData
                    width: previewColumn.width
                    Text {
                        id: previewName
                        text: parent.modelData.name
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.text.bodySmall.fontSize
                        font.weight: 700
                        color: Theme.scheme.onSurface
                    }
                    Text {
                        width: parent.width - previewName.width
                        text: parent.modelData.text
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.text.bodySmall.fontSize
                        color: Theme.scheme.onSurfaceVariant
                    }
                }
            }
        }
    }

    Text {
        id: link
        objectName: "replyLink"
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: text
        Accessible.focusable: true
        Accessible.onPressAction: root.openReplies()
        Keys.onSpacePressed: root.openReplies()
        Keys.onReturnPressed: root.openReplies()
        Keys.onEnterPressed: root.openReplies()
        FocusRing { cornerRadius: 4 }
        visible: root.card.replyLink !== ""
        anchors.top: previews.visible ? previews.bottom : row.bottom
        anchors.topMargin: 8
        x: previews.visible ? 0 : 48
        text: root.card.replyLink
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: Theme.text.labelMedium.fontSize
        font.weight: 700
        color: Theme.scheme.primary
        HoverHandler { cursorShape: Qt.PointingHandCursor }
        TapHandler {
            onTapped: root.openReplies()
        }
    }

    function openReplies() {
        if (typeof root.onOpenReplies === "function")
            root.onOpenReplies()
    }
}
