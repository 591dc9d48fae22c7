import QtQuick

// One flight of a shared element over the whole window: the source element's live picture,
// moved and scaled from one element's place to the other's while both may still be moving.
// The source is hidden in its place, the counterpart while the flight lasts.
Item {
    id: flight

    property Item source: null
    property Item from: null
    property Item to: null
    property Item counterpart: null
    property int duration: 300
    property int easingType: Easing.InOutCubic
    property real progress: 0
    property bool landed: false

    objectName: "sharedElementFlight"
    z: 1000000

    ShaderEffectSource {
        anchors.fill: parent
        sourceItem: flight.source
        hideSource: true
        live: true
        smooth: true
    }

    NumberAnimation {
        id: motion
        target: flight
        property: "progress"
        from: 0
        to: 1
        duration: flight.duration
        easing.type: flight.easingType
        onFinished: flight.land()
    }

    function place() {
        if (!source || !from || !to || !parent) {
            land()
            return
        }
        const a = from.mapToItem(parent, 0, 0, from.width, from.height)
        const b = to.mapToItem(parent, 0, 0, to.width, to.height)
        const t = progress
        x = a.x + (b.x - a.x) * t
        y = a.y + (b.y - a.y) * t
        width = a.width + (b.width - a.width) * t
        height = a.height + (b.height - a.height) * t
    }

    function land() {
        if (landed)
            return
        landed = true
        motion.stop()
        if (counterpart)
            counterpart.flightHidden = false
        destroy()
    }

    onProgressChanged: place()

    Component.onCompleted: {
        if (counterpart)
            counterpart.flightHidden = true
        place()
        motion.start()
    }
}
