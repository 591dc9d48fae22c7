import QtQuick
import QtQuick.Controls
import Varnette

ApplicationWindow {
    id: window

    width: 1050
    height: 700
    minimumWidth: 1050
    minimumHeight: 700
    visible: false
    title: "Varnette"
    color: Theme.data.pageBackground
    font.family: Theme.fontFamily

    AppRouterView {
        anchors.fill: parent
    }

    // Toasts, dialogs, pop-overs and sheets show above everything: the last child.
    OverlayHost {
        anchors.fill: parent
    }
}
