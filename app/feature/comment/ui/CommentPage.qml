import QtQuick
import Varnette

// The comments of a target. A placeholder until the real screen is built; a route without a
// comment target has nothing to show and says so.
PlaceholderPage {
    required property var route
    // A CommentTarget, or null.
    readonly property var target: RouteExtras.commentTarget(route.extra)

    objectName: "CommentPage"
    title: "评论"
    details: target ? [target.title] : ["没有要显示的评论"]
}
