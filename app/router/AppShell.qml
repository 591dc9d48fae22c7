import QtQuick
import Varnette
import Varnette.Router

// The tab shell around the branches: for now only the current branch's pages, filling it.
Item {
    id: shell

    required property Item routerView
    // The path of the current location without its query, by which the shells mark their place.
    readonly property string currentLocation: routerView.router.currentLocation

    objectName: "AppShell"

    ShellBranches {
        anchors.fill: parent
        routerView: shell.routerView
    }
}
