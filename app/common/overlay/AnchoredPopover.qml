import QtQuick
import Varnette

// A pop-over anchored to an item: its content centred above the anchor with `gap` between
// them, kept inside the window, over a fully transparent backdrop that takes any click and
// closes it. It shows in the pop-over layer of the window's OverlayHost; its state and
// placement live in AnchoredPopoverController.
Item {
    id: root

    property Item anchorItem: parent
    property real gap: 8
    property Component contentComponent
    property alias animated: controller.animated
    readonly property alias opened: controller.opened
    // The content while open, null otherwise.
    readonly property alias contentItem: content.item

    function open() {
        controller.open()
    }

    function close() {
        controller.close()
    }

    AnchoredPopoverController {
        id: controller
        onOpenedChanged: {
            entry.stop()
            content.scale = 1
            if (opened && entryDuration > 0)
                entry.restart()
        }
    }

    EscapeDismissal {
        active: controller.opened
        onDismissRequested: controller.close()
    }

    Item {
        id: frame

        readonly property Item hostLayer: controller.opened
                                      ? OverlayHosts.layerFor(root.anchorItem ?? root, OverlayHosts.Popovers)
                                      : null

        parent: hostLayer ?? root
        z: OverlayHosts.zIn(hostLayer)
        anchors.fill: parent
        visible: controller.opened && hostLayer !== null

        MouseArea {
            objectName: "popoverBackdrop"
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            // Closed once the press is delivered: hidden while it is, the backdrop would lose
            // the press, and a row beneath would take it and act on the release.
            onPressed: Qt.callLater(controller.close)
            onWheel: wheel => wheel.accepted = true
        }

        Loader {
            id: content
            objectName: "popoverContent"

            readonly property point place: frame.visible && frame.parent && root.anchorItem
                                           ? controller.place(root.anchorItem.mapToItem(frame, 0, 0, root.anchorItem.width, root.anchorItem.height),
                                                              Qt.size(width, height), root.gap,
                                                              Qt.size(frame.width, frame.height))
                                           : Qt.point(0, 0)

            x: place.x
            y: place.y
            active: controller.opened
            sourceComponent: root.contentComponent
            transformOrigin: Item.Bottom
        }

        NumberAnimation {
            id: entry
            target: content
            property: "scale"
            from: 0
            to: 1
            duration: controller.entryDuration
            easing.type: Easing.OutCubic
        }
    }
}
