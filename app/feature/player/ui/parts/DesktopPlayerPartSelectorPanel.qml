import QtQuick
import Varnette

// Opens the part selector as the desktop side panel "player_part_selector", 420 wide; the
// same call closes it while it is open. The panel is this opener's: it goes when the opener
// does.
QtObject {
    id: opener

    readonly property string tag: "player_part_selector"

    property Component content: Component {
        PlayerPartSelectorContent {
            inSidePanel: true
        }
    }

    function toggle() {
        DesktopSidePanels.toggle(tag, content, 420, opener)
    }
}
