import QtQuick
import Varnette

// Everything the main window shows: the routed pages and, above them, the overlays.
Item {
    AppRouterView {
        anchors.fill: parent
    }

    // Toasts, dialogs, pop-overs and sheets show above everything: the last child.
    OverlayHost {
        anchors.fill: parent
    }
}
