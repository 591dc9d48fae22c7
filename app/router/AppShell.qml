import QtQuick
import QtQuick.Window
import Varnette
import Varnette.Router

// The tab shell around the branches: the desktop shell from 960 logical pixels of width, the
// narrow shell below it. The branches and their stacks belong to the router and survive a
// switch between the two.
Item {
    id: shell

    required property Item routerView
    // The path of the current location without its query, by which the shells mark their place.
    readonly property string currentLocation: routerView.router ? routerView.router.currentLocation : ""
    readonly property bool desktop: ShellRules.useDesktopShell(width)

    objectName: "AppShell"

    // Which player page opens: the compact one in the narrow layout.
    Binding {
        target: Navigation
        property: "narrowLayout"
        value: !shell.desktop
    }

    // No layout before the shell has its width: at 0 the narrow shell would be built and
    // thrown away at once, and the update check it scheduled with it.
    Loader {
        id: layout
        objectName: "shellLayout"
        anchors.fill: parent
        active: shell.width > 0
        sourceComponent: shell.desktop ? desktopShell : narrowShell
    }

    // The narrow shell's silent update check, once per run: it outlives the layout switches,
    // and lies over the shell so that its dialog covers the bars too.
    SilentUpdateCheck {
        anchors.fill: parent
        screen: layout.item && layout.item.objectName === "ScaffoldWithNavBar" ? layout.item : null
    }

    Component {
        id: desktopShell
        DesktopShellScaffold {
            routerView: shell.routerView
            currentLocation: shell.currentLocation
        }
    }

    Component {
        id: narrowShell
        MobileShellScaffold {
            routerView: shell.routerView
            currentLocation: shell.currentLocation
        }
    }
}
