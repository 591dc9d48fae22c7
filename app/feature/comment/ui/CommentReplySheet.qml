import QtQuick
import Varnette

// All replies of one root comment in a bottom sheet (72 % of the height, between 40 % and
// 94 %): the root comment, then the replies page by page as the list scrolls.
Item {
    id: root

    readonly property alias sheet: sheet
    property var args: null

    function show(sheetArgs) {
        args = sheetArgs
        sheet.open()
    }

    BottomSheet {
        id: sheet
        initialFraction: 0.72
        minFraction: 0.4
        maxFraction: 0.94
        color: Theme.scheme.surface
        onClosed: root.args = null
        contentComponent: CommentReplyContent {
            args: root.args
        }
    }
}
