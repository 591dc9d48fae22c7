import QtQuick
import Varnette

// A pop-over's card with a pointer toward its button below: the body at the top, a turned
// square under it whose lower corner stands `pointerInset` above the bottom.
Item {
    id: root

    property Component contentComponent
    property real panelWidth: 142
    property real totalHeight: 190
    property real bodyHeight: 178
    property real pointerSize: 18
    property real pointerInset: 8

    implicitWidth: panelWidth
    implicitHeight: totalHeight

    readonly property color surface: Theme.scheme.surface
    // The card's and the pointer's shadows, a blur of 18 pixels 8 below them in the theme's
    // shadow colour (black in both themes) at 13 %, drawn once beforehand
    // (tests/tools/shadow_image.py): a blur per frame cost a layer for each and a shader that
    // the first open compiled, whose compiler then kept some 5 MB for good.
    readonly property real shadowOpacity: 0.13
    readonly property real shadowOffset: 8
    readonly property real shadowRoom: 20

    Rectangle {
        id: pointer
        width: root.pointerSize
        height: root.pointerSize
        rotation: 45
        color: root.surface
        x: (root.width - width) / 2
        // The turned square's lower corner lies half its diagonal below its centre.
        y: root.height - root.pointerInset - root.pointerSize * Math.SQRT2 / 2 - height / 2
        antialiasing: true

        // Beneath the square, turned with it.
        Image {
            z: -1
            x: -root.shadowRoom
            y: -root.shadowRoom + root.shadowOffset
            width: parent.width + 2 * root.shadowRoom
            height: parent.height + 2 * root.shadowRoom
            source: "attach_pointer_shadow.png"
            opacity: root.shadowOpacity
        }
    }

    BorderImage {
        x: body.x - root.shadowRoom
        y: body.y - root.shadowRoom + root.shadowOffset
        width: body.width + 2 * root.shadowRoom
        height: body.height + 2 * root.shadowRoom
        border { left: 50; top: 50; right: 50; bottom: 50 }
        source: "attach_panel_shadow.png"
        opacity: root.shadowOpacity
    }

    Rectangle {
        id: body
        width: root.panelWidth
        height: root.bodyHeight
        radius: 8
        color: root.surface
    }

    Item {
        anchors.fill: body
        clip: true
        Loader {
            anchors.fill: parent
            sourceComponent: root.contentComponent
        }
    }
}
