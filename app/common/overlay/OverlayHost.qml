import QtQuick
import Varnette

// The overlay of a window: bottom sheets, anchored pop-overs and the tagged dialogs above the
// routed content, and the toasts above them all. Placed once, as the last child filling the window;
// it takes no input itself.
Item {
    id: host

    anchors.fill: parent
    z: 1000

    Item {
        id: sheets
        objectName: "overlaySheets"
        anchors.fill: parent
    }

    Item {
        id: popovers
        objectName: "overlayPopovers"
        anchors.fill: parent
    }

    Item {
        id: dialogs
        objectName: "overlayDialogs"
        anchors.fill: parent

        DialogHost {
            anchors.fill: parent
        }
    }

    OverlayToast {
        anchors.fill: parent
    }

    // Escape closes the overlay opened last, whichever layer it is in.
    Shortcut {
        sequence: "Esc"
        enabled: EscapeDismissals.openCount > 0
        onActivated: EscapeDismissals.dismissTopmost()
    }

    Component.onCompleted: OverlayHosts.attach(host, sheets, popovers, dialogs)
    Component.onDestruction: OverlayHosts.detach(host)
}
