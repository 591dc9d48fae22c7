import QtQuick
import Qt5Compat.GraphicalEffects
import Varnette

// The frame of a desktop side panel: a surface-coloured box with rounded corners, a thin line
// along its left edge and a soft shadow cast to the left, its content clipped to the rounded
// shape. DesktopSidePanels sets its inputs; a negative height means the window's height.
Item {
    id: panel

    property Component content
    property real panelWidth: 0
    property real panelHeight: -1
    property real radius: 8
    property real padding: 0

    width: panelWidth
    height: panelHeight >= 0 ? panelHeight : (Window.window ? Window.window.height : 0)

    Rectangle {
        id: face
        anchors.fill: parent
        radius: panel.radius
        color: Theme.scheme.surface
        layer.enabled: true
        layer.effect: DropShadow {
            horizontalOffset: -10
            radius: 28
            samples: 57
            color: ComponentRules.withOpacity(Theme.scheme.shadow, 0.18)
        }
    }

    Item {
        id: body
        anchors.fill: parent
        anchors.margins: panel.padding
        // Anti-aliased clipping to the rounded shape.
        layer.enabled: true
        layer.smooth: true
        layer.effect: OpacityMask {
            maskSource: Rectangle {
                width: body.width
                height: body.height
                radius: panel.radius
            }
        }

        Loader {
            objectName: "sidePanelContent"
            anchors.fill: parent
            sourceComponent: panel.content
        }
    }

    Rectangle {
        width: 1
        height: parent.height - 2 * panel.radius
        y: panel.radius
        color: ComponentRules.withOpacity(Theme.scheme.outlineVariant, 0.55)
    }
}
