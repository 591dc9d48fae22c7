import QtQuick
import QtQuick.Controls
import Varnette

// The comment section of one target: the header, the pinned and hot comments and every root
// comment in the chosen order, page by page; a pull at the top refreshes. The route's page and
// the desktop side panel both show it.
Item {
    id: root

    // A CommentTarget, or null.
    property var target: null
    readonly property alias bridge: comments

    CommentPageBridge {
        id: comments
        target: root.target
    }
    CommentReplySheet {
        id: replySheet
    }

    function openReplies(list, index) {
        const args = comments.replyArgs(list, index)
        if (args)
            replySheet.show(args)
    }

    ListView {
        id: list
        objectName: "commentList"
        anchors.fill: parent
        clip: true
        model: comments.comments
        spacing: 20
        boundsBehavior: Flickable.DragOverBounds
        // Until the user scrolls, the top stays in view while the header grows.
        property bool movedByUser: false
        onMovementStarted: movedByUser = true
        onContentYChanged: comments.scrolled(contentHeight - height - (contentY - originY))
        onDragEnded: {
            if (contentY - originY < -64)
                comments.refresh()
        }

        header: Column {
            width: list.width
            onHeightChanged: {
                if (!list.movedByUser)
                    Qt.callLater(list.positionViewAtBeginning)
            }
            bottomPadding: comments.section === "content" && comments.emptyText === "" ? 20 : 0
            spacing: 0

            Item {
                width: parent.width
                height: comments.isRefreshing ? 40 : 0
                BusyRing {
                    anchors.centerIn: parent
                    visible: comments.isRefreshing
                    size: 22
                }
            }
            // The video: cover, title, bvid.
            Row {
                x: 20
                width: parent.width - 40
                topPadding: 20
                spacing: 14
                CommonCachedImage {
                    width: 72
                    height: 72
                    cornerRadius: 14
                    address: comments.coverUrl
                    fallbackBackground: Theme.scheme.surfaceContainer
                    fallbackIcon: "music_video"
                    fallbackIconSize: 28
                    fallbackIconColor: Theme.scheme.onSurfaceVariant
                }
                Column {
                    width: parent.width - 86
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6
                    Text {
                        objectName: "commentTitle"
                        width: parent.width
                        text: comments.title
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        elide: Text.ElideRight
                        maximumLineCount: 2
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.text.titleMedium.fontSize
                        font.weight: 700
                        color: Theme.scheme.onSurface
                    }
                    Text {
                        visible: comments.bvid !== ""
                        text: comments.bvid
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.text.bodySmall.fontSize
                        color: Theme.scheme.onSurfaceVariant
                    }
                }
            }
            Item { width: 1; height: 20 }

            Item {
                visible: comments.section === "loading"
                width: parent.width
                height: visible ? 120 : 0
                BusyRing { anchors.centerIn: parent; size: 28 }
            }
            Column {
                visible: comments.section === "error"
                width: parent.width
                spacing: 12
                Text {
                    objectName: "commentError"
                    x: 20
                    width: parent.width - 40
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: comments.errorMessage
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.text.bodyMedium.fontSize
                    color: Theme.scheme.onSurfaceVariant
                }
                AccountButton {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "重试"
                    action: () => comments.loadInitial()
                }
            }

            Column {
                visible: comments.section === "content"
                x: 20
                width: parent.width - 40
                spacing: 14

                CommentSectionTitle {
                    visible: comments.topCard !== undefined && comments.topCard !== null
                    text: "置顶评论"
                }
                Loader {
                    active: comments.topCard !== undefined && comments.topCard !== null
                    visible: active
                    width: parent.width
                    sourceComponent: CommentCard {
                        width: parent ? parent.width : 0
                        card: comments.topCard
                    }
                }
                CommentSectionTitle {
                    visible: comments.hotCards.length > 0
                    text: "热评"
                }
                Repeater {
                    model: comments.hotCards
                    CommentCard {
                        required property var modelData
                        required property int index
                        width: parent.width
                        card: modelData
                        onOpenReplies: modelData.replyLink !== "" ? () => root.openReplies("hot", index) : null
                    }
                }
                // "全部评论" and the sort switch.
                Item {
                    width: parent.width
                    height: 28
                    CommentSectionTitle {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "全部评论"
                    }
                    Text {
                        objectName: "sortSwitch"
                        activeFocusOnTab: comments.sortEnabled
                        Accessible.role: Accessible.Button
                        Accessible.name: "排序：" + text
                        Accessible.focusable: comments.sortEnabled
                        Accessible.onPressAction: if (comments.sortEnabled) comments.toggleSort()
                        Keys.onSpacePressed: if (comments.sortEnabled) comments.toggleSort()
                        Keys.onReturnPressed: if (comments.sortEnabled) comments.toggleSort()
                        Keys.onEnterPressed: if (comments.sortEnabled) comments.toggleSort()
                        FocusRing { cornerRadius: 4 }
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: comments.sortLabel
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.text.labelLarge.fontSize
                        font.weight: comments.sortEnabled ? 700 : 400
                        color: comments.sortEnabled ? Theme.scheme.primary : Theme.scheme.onSurfaceVariant
                        HoverHandler {
                            enabled: comments.sortEnabled
                            cursorShape: Qt.PointingHandCursor
                        }
                        TapHandler {
                            enabled: comments.sortEnabled
                            onTapped: comments.toggleSort()
                        }
                    }
                }
                Rectangle {
                    visible: comments.emptyText !== ""
                    width: parent.width
                    height: visible ? 96 : 0
                    radius: 16
                    color: Theme.scheme.surfaceContainerLow
                    Text {
                        objectName: "commentEmpty"
                        anchors.centerIn: parent
                        text: comments.emptyText
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.text.bodyMedium.fontSize
                        color: Theme.scheme.onSurfaceVariant
                    }
                }
            }
        }

        delegate: CommentCard {
            required property int index
            x: 20
            width: list.width - 40
            onOpenReplies: card.replyLink !== "" ? () => root.openReplies("list", index) : null
        }

        footer: Column {
            width: list.width
            topPadding: 16
            spacing: 12
            visible: comments.section === "content"

            Rectangle {
                visible: comments.loadMoreErrorMessage !== ""
                x: 20
                width: parent.width - 40
                height: visible ? Math.max(48, errorText.implicitHeight + 20) : 0
                radius: 12
                color: Theme.scheme.errorContainer
                Text {
                    id: errorText
                    anchors.left: parent.left
                    anchors.right: retry.left
                    anchors.margins: 14
                    anchors.verticalCenter: parent.verticalCenter
                    wrapMode: Text.Wrap
                    text: comments.loadMoreErrorMessage
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.text.bodySmall.fontSize
                    color: Theme.scheme.onErrorContainer
                }
                AccountButton {
                    id: retry
                    anchors.right: parent.right
                    anchors.rightMargin: 6
                    anchors.verticalCenter: parent.verticalCenter
                    kind: "text"
                    text: "重试"
                    action: () => comments.loadNextPage()
                }
            }
            Item {
                width: parent.width
                height: 28
                BusyRing {
                    anchors.centerIn: parent
                    visible: comments.isLoadingMore
                    size: 20
                }
                Text {
                    objectName: "commentFooter"
                    anchors.centerIn: parent
                    visible: !comments.isLoadingMore && comments.footerText !== ""
                    text: comments.footerText
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.text.labelSmall.fontSize
                    font.weight: 700
                    color: Theme.scheme.onSurfaceVariant
                }
            }
            Item { width: 1; height: 24 }
        }
    }
}
