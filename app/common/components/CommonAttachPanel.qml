import QtQuick
import Qt5Compat.GraphicalEffects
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
    readonly property color shadowColor: ComponentRules.withOpacity(Theme.scheme.shadow, 0.13)

    Rectangle {
        id: pointer
        width: root.pointerSize
        height: root.pointerSize
        rotation: 45
        color: root.surface
        x: (root.width - width) / 2
        // The turned square's lower corner lies half its diagonal below its centre.
        y: root.height - root.pointerInset - root.pointerSize * Math.SQRT2 / 2 - height / 2
        layer.enabled: true
        layer.effect: DropShadow {
            verticalOffset: 8
            radius: 18
            samples: 37
            color: root.shadowColor
        }
    }

    Rectangle {
        id: body
        width: root.panelWidth
        height: root.bodyHeight
        radius: 8
        color: root.surface
        layer.enabled: true
        layer.effect: DropShadow {
            verticalOffset: 8
            radius: 18
            samples: 37
            color: root.shadowColor
        }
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
