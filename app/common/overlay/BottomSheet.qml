import QtQuick
import Varnette

// The modal bottom sheet: a scrim that closes it on a click, and a sheet with a drag handle.
// A resizable sheet (initialFraction above 0) opens at that share of the window's height and
// its handle drags it between minFraction and maxFraction; otherwise it takes its content's
// height. The rules live in BottomSheetController; it shows in the window's OverlayHost.
Item {
    id: root

    property Component contentComponent
    property alias initialFraction: controller.initialFraction
    property alias minFraction: controller.minFraction
    property alias maxFraction: controller.maxFraction
    property color color: Theme.scheme.surface
    readonly property alias opened: controller.opened
    // The content while open, null otherwise.
    readonly property alias contentItem: content.item

    signal closed

    function open() {
        controller.open()
    }

    function close() {
        controller.close()
    }

    BottomSheetController {
        id: controller
        availableHeight: frame.height
        contentHeight: handle.height + (content.item ? content.item.implicitHeight : 0)
        onClosed: root.closed()
        onOpenedChanged: {
            if (opened)
                entry.restart()
        }
    }

    Item {
        id: frame

        readonly property Item hostLayer: controller.opened
                                      ? OverlayHosts.layerFor(root, OverlayHosts.Sheets)
                                      : null

        parent: hostLayer ?? root
        z: OverlayHosts.zIn(hostLayer)
        anchors.fill: parent
        visible: controller.opened && hostLayer !== null

        Rectangle {
            objectName: "sheetScrim"
            anchors.fill: parent
            color: Qt.rgba(0, 0, 0, 0.54)

            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.AllButtons
                hoverEnabled: true
                onPressed: controller.close()
                onWheel: wheel => wheel.accepted = true
            }
        }

        Rectangle {
            id: sheet
            objectName: "sheetBody"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, 640)
            height: controller.height
            y: parent.height - height + controller.dragOffset
            color: root.color
            radius: 28

            transform: Translate {
                id: slide
            }

            // Square lower corners under the rounded top ones.
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: Math.min(parent.height, parent.radius)
                color: parent.color
            }

            // Clicks on the sheet stay on it.
            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.AllButtons
                hoverEnabled: true
                onWheel: wheel => wheel.accepted = true
            }

            Item {
                id: handle
                objectName: "sheetHandle"
                width: parent.width
                height: 36

                Rectangle {
                    anchors.centerIn: parent
                    width: 32
                    height: 4
                    radius: 2
                    color: Theme.scheme.onSurfaceVariant
                    opacity: 0.4
                }

                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.SizeVerCursor
                    preventStealing: true
                    onPressed: mouse => controller.beginDrag(mapToItem(frame, mouse.x, mouse.y).y)
                    onPositionChanged: mouse => controller.dragTo(mapToItem(frame, mouse.x, mouse.y).y)
                    onReleased: controller.endDrag()
                    onCanceled: controller.endDrag()
                }
            }

            Loader {
                id: content
                anchors.top: handle.bottom
                width: parent.width
                height: Math.max(0, parent.height - handle.height)
                clip: true
                active: controller.opened
                sourceComponent: root.contentComponent
            }
        }

        NumberAnimation {
            id: entry
            target: slide
            property: "y"
            from: sheet.height
            to: 0
            duration: 250
            easing.type: Easing.OutCubic
        }
    }
}
