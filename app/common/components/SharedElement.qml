import QtQuick
import QtQuick.Window
import Varnette

// An element that flies between two screens: while the route page it stands on comes in, its
// picture flies from the other element of the same tag to its own place, and back while the
// page leaves. The page's holder in the route stack (an item with `entry`, whose `entering`
// and `leaving` say where the page is going, and `transition`, which times it) sets the pace;
// an element on no route page, like the mini player's cover, only serves as the other end.
Item {
    id: root

    property string tag: ""
    // Set while a flight stands in for this element.
    property bool flightHidden: false
    default property alias content: box.data
    property Item routeHolder: null
    property bool leavingFlown: false

    opacity: flightHidden ? 0 : 1

    Item {
        id: box
        anchors.fill: parent
    }

    Component {
        id: flightComponent
        SharedElementFlight {}
    }

    function findRouteHolder() {
        for (let item = parent; item; item = item.parent) {
            if (item.entry !== undefined && item.transition !== undefined && item.entry
                    && item.entry.entering !== undefined)
                return item
        }
        return null
    }

    // Flies this element's picture from its counterpart (`entering`) or to it.
    function fly(entering) {
        const other = SharedElements.counterpart(root.tag, root)
        const window = root.Window.window
        if (!other || !window || !routeHolder)
            return null
        const timing = routeHolder.transition
        // An element the page does not show (another swipe page) stays where it is.
        if (!entering) {
            const centre = root.mapToItem(routeHolder, root.width / 2, root.height / 2)
            if (centre.x < 0 || centre.y < 0 || centre.x > routeHolder.width
                    || centre.y > routeHolder.height)
                return null
        }
        return flightComponent.createObject(window.contentItem, {
            source: root,
            from: entering ? other : root,
            to: entering ? root : other,
            counterpart: other,
            duration: entering ? timing.enterDuration : timing.exitDuration,
            easingType: entering ? timing.enterEasing : timing.exitEasing
        })
    }

    Connections {
        target: root.routeHolder
        function onEntryChanged() {
            if (root.routeHolder.entry.leaving && !root.leavingFlown) {
                root.leavingFlown = true
                root.fly(false)
            }
        }
    }

    Component.onCompleted: {
        SharedElements.add(tag, root)
        routeHolder = findRouteHolder()
        if (routeHolder && routeHolder.entry.entering)
            Qt.callLater(() => root.fly(true))
    }
    Component.onDestruction: SharedElements.remove(tag, root)
}
