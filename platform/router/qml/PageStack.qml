import QtQuick

// One navigator stack. Each page keeps its item while it is covered, so its state survives;
// once a transition has run only the top page shows. A new top page enters over the old one;
// a removed top page leaves over a page that was already there.
Item {
    id: stack

    required property Item routerView
    // RouteMatch values, bottom first.
    property var pages: []
    // Whether a page added to the empty stack runs its transition: the root stack's pages come
    // in over the shell, while a branch's first page simply appears with its tab.
    property bool entersOverNothing: false
    // A page covers the whole stack and no transition is running.
    property bool covering: false

    property bool ready: false
    property bool drawn: false
    property var holders: ({})
    property var leaving: []
    property PageHolder topHolder: null
    property PageHolder underHolder: null

    component PageHolder: Item {
        id: holder

        required property var route
        required property Component page
        readonly property var transition: route.transition
        readonly property bool moving: motion.running
        property real progress: 1

        signal settled()

        function enter() {
            progress = 0
            run(1, transition.enterDuration, transition.enterEasing)
        }
        function leave() {
            run(0, transition.exitDuration, transition.exitEasing)
        }
        function run(to, duration, easing) {
            motion.stop()
            motion.to = to
            motion.duration = duration
            motion.easing.type = easing
            motion.start()
        }

        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        x: transition.enterOffset.x * width * (1 - progress)
        y: transition.enterOffset.y * height * (1 - progress)
        opacity: transition.fades ? progress : 1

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
            onFinished: holder.settled()
        }

        Component.onCompleted: {
            const item = page.createObject(holder, { route: route })
            if (item)
                item.anchors.fill = holder
        }
    }

    Component {
        id: holderComponent
        PageHolder {}
    }

    onPagesChanged: if (ready) sync()
    Component.onCompleted: {
        ready = true
        sync()
    }

    function sync() {
        const keys = pages.map(page => page.pageKey)
        const before = Object.keys(holders)
        for (const key of before) {
            if (keys.includes(key))
                continue
            const holder = holders[key]
            delete holders[key]
            if (holder === topHolder || holder === underHolder)
                leaving.push(holder)
            else
                holder.destroy()
        }
        pages.forEach((route, index) => {
            let holder = holders[route.pageKey]
            if (!holder) {
                holder = holderComponent.createObject(stack, {
                    route: route, page: routerView.componentFor(route)
                })
                holder.settled.connect(settle)
                holders[route.pageKey] = holder
            }
            holder.z = index
        })
        const next = keys.length > 0 ? holders[keys[keys.length - 1]] : null
        if (next !== topHolder) {
            const previous = topHolder
            const wasThere = next !== null && before.includes(next.route.pageKey)
            topHolder = next
            underHolder = null
            if (previous && leaving.includes(previous) && (next === null || wasThere)) {
                previous.z = keys.length + 1
                previous.leave()
            } else if (next && !wasThere && (previous || (drawn && entersOverNothing))) {
                if (previous) {
                    previous.z = keys.length
                    underHolder = previous
                }
                next.z = keys.length + 1
                next.enter()
            }
        }
        drawn = true
        settle()
    }

    // Shows the top page and whatever a running transition still needs, and lets go of the
    // removed pages that nothing shows any more.
    function settle() {
        const entering = topHolder !== null && topHolder.moving
        if (!entering)
            underHolder = null
        const gone = leaving.filter(holder => !holder.moving && holder !== underHolder)
        leaving = leaving.filter(holder => !gone.includes(holder))
        for (const holder of gone)
            holder.destroy()
        for (const key in holders) {
            const holder = holders[key]
            holder.visible = holder === topHolder || holder === underHolder || holder.moving
        }
        for (const holder of leaving)
            holder.visible = true
        covering = topHolder !== null && !entering && leaving.length === 0
    }
}
