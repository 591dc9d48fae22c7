import QtQuick

// Draws a QmlRouter: the tab shell, when the route table has one, under the root navigator's
// pages. The application maps route ids to page components; each page component declares
// `required property var route`, the page's RouteMatch (path and query parameters, extra).
// The router decides everything; this view creates, keeps and animates the page items.
Item {
    id: view

    required property QtObject router
    // Route id -> Component.
    property var pages: ({})
    // The shell around the branches. It is created with `routerView` (this view) as a required
    // property and places a ShellBranches with the same routerView in its content area.
    property Component shell: plainShell
    // The screen of a location without a route; a page like the others.
    property Component errorPage: plainErrorPage

    function componentFor(route) {
        if (route.noRoute)
            return errorPage
        const component = pages[route.routeId]
        if (!component) {
            console.warn("RouterView: no component for the route", route.routeId)
            return errorPage
        }
        return component
    }

    Item {
        id: shellLayer

        property Item shellItem: null

        function rebuild() {
            if (shellItem)
                shellItem.destroy()
            shellItem = view.router && view.router.branchCount > 0 && view.shell
                    ? view.shell.createObject(shellLayer, { routerView: view }) : null
            if (shellItem)
                shellItem.anchors.fill = shellLayer
        }

        anchors.fill: parent
        // Nothing of the shell shows while a root page covers it.
        visible: !rootStack.covering
        Component.onCompleted: rebuild()
        Connections {
            target: view
            function onShellChanged() { shellLayer.rebuild() }
        }
    }

    PageStack {
        id: rootStack

        anchors.fill: parent
        routerView: view
        // The router can go first at quit, while the window still stands.
        pages: view.router ? view.router.rootPages : []
        entersOverNothing: true
    }

    Component {
        id: plainShell
        ShellBranches {}
    }

    Component {
        id: plainErrorPage
        Rectangle {
            id: errorScreen

            required property var route

            color: "white"
            Text {
                anchors.centerIn: parent
                textFormat: Text.PlainText
                text: "No page for " + errorScreen.route.location
            }
        }
    }
}
