import QtQuick
import Varnette

// The comments of a target as the desktop side panel "player_comments_panel", 520 wide; the
// same call closes it while it is open. The panel is this opener's: it goes when the opener
// does.
QtObject {
    id: root

    readonly property string tag: "player_comments_panel"
    property var target: null

    property Component content: Component {
        CommentView {
            Accessible.role: Accessible.Pane
            Accessible.name: "评论"
            target: root.target
        }
    }

    function toggle(commentTarget) {
        if (!DesktopSidePanels.isActive(tag))
            target = commentTarget
        DesktopSidePanels.toggle(tag, content, 520, root)
    }
}
