import QtQuick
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

    // The shadow, drawn once beforehand (tests/tools/shadow_image.py): a blur computed per
    // frame cost a layer of the panel's size and a long shader to compile on the first open.
    BorderImage {
        x: -30 - 10
        y: -30
        width: panel.width + 60
        height: panel.height + 60
        border { left: 70; top: 70; right: 70; bottom: 70 }
        source: "side_panel_shadow.png"
        smooth: false
    }

    SolidRoundedRectangle {
        id: face
        anchors.fill: parent
        radius: panel.radius
        color: Theme.scheme.surface
    }

    Item {
        id: body
        anchors.fill: parent
        // A plain clip inset this far stays inside the rounded corners, so the content needs
        // no mask layer of its whole size.
        anchors.margins: Math.max(panel.padding, Math.ceil(panel.radius * (1 - Math.SQRT1_2)))
        clip: true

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
