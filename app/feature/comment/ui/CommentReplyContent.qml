import QtQuick
import Varnette

// The reply sheet's content: "回复" with the count, the root comment and its replies.
Item {
    id: root

    property var args: null
    readonly property alias bridge: replies

    implicitHeight: 600

    CommentReplySheetBridge {
        id: replies
        args: root.args
    }

    Column {
        id: header
        x: 20
        width: parent.width - 40
        spacing: 4
        Text {
            text: "回复"
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.text.titleLarge.fontSize
            font.weight: 700
            color: Theme.scheme.onSurface
        }
        Text {
            objectName: "replyCount"
            text: replies.countText
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.text.bodySmall.fontSize
            color: Theme.scheme.onSurfaceVariant
        }
    }

    ListView {
        id: list
        objectName: "replyList"
        anchors.top: header.bottom
        anchors.topMargin: 12
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        spacing: 18
        model: replies.replies
        boundsBehavior: Flickable.StopAtBounds
        onContentYChanged: replies.scrolled(contentHeight - height - (contentY - originY))

        // The root comment, 20 pixels, a hairline and 20 more before the first reply (the
        // list's spacing only stands between replies).
        header: Column {
            x: 20
            width: list.width - 40
            CommentCard {
                width: parent.width
                card: replies.rootCard
            }
            Item { width: 1; height: 20 }
            Rectangle {
                objectName: "replyDivider"
                width: parent.width
                height: 0.5
                color: Theme.scheme.outlineVariant
            }
            Item { width: 1; height: 20 }
            Item {
                visible: replies.section === "loading"
                width: parent.width
                height: visible ? 80 : 0
                BusyRing { anchors.centerIn: parent; size: 26 }
            }
            Text {
                visible: replies.section === "error"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: replies.errorMessage
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: Theme.text.bodyMedium.fontSize
                color: Theme.scheme.onSurfaceVariant
            }
        }
        delegate: CommentCard {
            x: 20
            width: list.width - 40
        }
        footer: Column {
            x: 20
            width: list.width - 40
            topPadding: 12
            spacing: 8
            Text {
                visible: replies.loadMoreErrorMessage !== ""
                width: parent.width
                wrapMode: Text.Wrap
                text: replies.loadMoreErrorMessage
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: Theme.text.bodySmall.fontSize
                color: Theme.scheme.error
            }
            Item {
                width: parent.width
                height: 28
                BusyRing {
                    anchors.centerIn: parent
                    visible: replies.isLoadingMore
                    size: 20
                }
                Text {
                    objectName: "replyFooter"
                    anchors.centerIn: parent
                    visible: !replies.isLoadingMore && replies.footerText !== ""
                    text: replies.footerText
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.text.labelSmall.fontSize
                    font.weight: 600
                    color: Theme.scheme.onSurfaceVariant
                }
            }
            Item { width: 1; height: 24 }
            // The narrow layout's mini player and tab bar lie over the sheet's bottom.
            BottomPageSpacer { objectName: "replyEndSpacer" }
        }
    }
}
