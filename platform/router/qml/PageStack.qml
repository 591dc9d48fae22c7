import QtQuick
import Varnette.Router

// One navigator stack, drawn as its PageStackModel lists it: one holder per row, stacked in row
// order, shown and animated as the row's entry says. A holder makes its page item when it is
// first shown and keeps it while it is covered, so the page's state survives.
Item {
    id: stack

    required property Item routerView
    // RouteMatch values, bottom first.
    property var pages: []
    // Whether a page added to the empty stack runs its transition: the root stack's pages come
    // in over the shell, while a branch's first page simply appears with its tab.
    property bool entersOverNothing: false
    // A page covers the whole stack and no transition is running.
    readonly property bool covering: holders.covering

    Repeater {
        model: PageStackModel {
            id: holders
            pages: stack.pages
            entersOverNothing: stack.entersOverNothing
        }

        delegate: Item {
            id: holder

            // A PageStackEntry.
            required property var entry
            required property int index
            readonly property var transition: entry.page.transition
            property real progress: 1
            property int runningTransition: 0

            // Starts the transition the entry asks for, from wherever the page is now.
            function follow() {
                if (entry.transitionId === runningTransition || !(entry.entering || entry.leaving))
                    return
                motion.stop()
                runningTransition = entry.transitionId
                motion.to = entry.entering ? 1 : 0
                motion.duration = entry.entering ? transition.enterDuration
                                                 : transition.exitDuration
                motion.easing.type = entry.entering ? transition.enterEasing
                                                    : transition.exitEasing
                motion.start()
            }

            z: index
            visible: entry.shown
            width: stack.width
            height: stack.height
            x: transition.enterOffset.x * width * (1 - progress)
            y: transition.enterOffset.y * height * (1 - progress)
            opacity: transition.fades ? progress : 1

            // The page item, made when the holder is first shown: a page opened beneath another
            // (a tab's root under the page a link went to) costs nothing until it is shown.
            property Item page: null

            function make() {
                if (page || !entry.shown)
                    return
                page = stack.routerView.componentFor(entry.page).createObject(holder, {
                    route: entry.page
                })
                if (page)
                    page.anchors.fill = holder
            }

            onEntryChanged: {
                make()
                follow()
            }

            // A page is opaque to input as well: nothing under it takes a click or a wheel turn.
            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.AllButtons
                hoverEnabled: true
                onWheel: wheel => wheel.accepted = true
            }

            NumberAnimation {
                id: motion
                target: holder
                property: "progress"
                onFinished: holders.transitionFinished(holder.runningTransition)
            }

            Component.onCompleted: {
                if (entry.entering)
                    progress = 0
                make()
                follow()
            }
        }
    }
}
