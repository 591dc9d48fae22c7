import QtQuick
import Varnette

// The comments of the route's target; a route without one has nothing to show and says so.
Rectangle {
    id: page

    required property var route
    // A CommentTarget, or null.
    readonly property var target: RouteExtras.commentTarget(route.extra)

    objectName: "CommentPage"
    Accessible.role: Accessible.Pane
    Accessible.name: "评论"
    color: Theme.data.pageBackground

    CommentView {
        anchors.fill: parent
        visible: page.target !== null && page.target !== undefined
        target: page.target
    }
    Text {
        objectName: "noCommentTarget"
        anchors.centerIn: parent
        visible: !page.target
        text: "没有要显示的评论"
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: Theme.text.bodyMedium.fontSize
        color: Theme.scheme.onSurfaceVariant
    }
}
