import QtQuick
import Varnette

// Opens the queue as the desktop side panel "player_queue_panel", 420 wide; the same call
// closes it while it is open. Nothing happens while the queue is empty. The panel is this
// opener's: it goes when the opener does.
QtObject {
    id: opener

    readonly property string tag: "player_queue_panel"

    property Component content: Component {
        PlayerQueueContent {
            inSidePanel: true
        }
    }

    function toggle() {
        if (Player.queue.count > 0)
            DesktopSidePanels.toggle(tag, content, 420, opener)
    }
}
