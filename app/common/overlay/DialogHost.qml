import QtQuick
import Varnette

// Draws the tagged dialogs of OverlayDialogs in the overlay's dialog layer, each above the
// ones shown before it. The dialogs' rules live in C++; this only shows them.
Item {
    id: dialogHost

    Repeater {
        model: OverlayDialogModel {}

        OverlayDialogFrame {
            required property int index

            z: index
            width: dialogHost.width
            height: dialogHost.height
        }
    }
}
