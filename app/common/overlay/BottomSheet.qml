import QtQuick
import Varnette

// The modal bottom sheet: a scrim that closes it on a click, and a sheet with a drag handle.
// A resizable sheet (initialFraction above 0) opens at that share of the window's height and
// its handle drags it between minFraction and maxFraction; otherwise it takes its content's
// height. It slides in on opening and out on close(). The rules live in BottomSheetController.
// It covers the SheetArea its opener sits in (the navigator of a shell's branch), or the whole
// window in the OverlayHost's sheet layer when it is outside any area or `overRoot` is set;
// it shows only while its opener does, so it goes away with its page and comes back with it.
Item {
    id: root

    property Component contentComponent
    // The item the sheet belongs to; its SheetArea is the one covered.
    property Item opener: parent
    // Covers the whole window, above the shell and its bars.
    property bool overRoot: false
    property alias initialFraction: controller.initialFraction
    property alias minFraction: controller.minFraction
    property alias maxFraction: controller.maxFraction
    property color color: Theme.data.bottomSheet.backgroundColor
    // The top corners' radius; the lower corners are square.
    property real radius: 28
    property bool showHandle: true
    // What a screen reader calls the sheet when it opens.
    property string accessibleName: ""
    readonly property alias opened: controller.opened
    // How far the sheet has slid in: 0 below the window, 1 in place.
    readonly property alias revealed: frame.revealed
    // The content while open, null otherwise.
    readonly property alias contentItem: content.item

    signal closed

    function open() {
        exit.stop()
        if (controller.opened) {
            // Caught while sliding out: back in from where it is.
            entry.restart()
            return
        }
        controller.open()
    }

    // Slides the sheet out, then closes it.
    function close() {
        if (controller.opened && !exit.running) {
            entry.stop()
            exit.start()
        }
    }

    BottomSheetController {
        id: controller
        availableHeight: frame.height
        contentHeight: handle.height + (content.item ? content.item.implicitHeight : 0)
        onClosed: root.closed()
        onOpenedChanged: {
            if (opened) {
                // The slide is a share of the height, so it runs right even while the sheet
                // is still being placed in its layer and has no height yet.
                frame.revealed = 0
                entry.restart()
            }
        }
    }

    EscapeDismissal {
        active: controller.opened && !exit.running
        onDismissRequested: root.close()
    }

    Item {
        id: frame

        property real revealed: 0
        readonly property Item hostLayer: controller.opened
                                      ? OverlayHosts.sheetLayerFor(root.opener ?? root, root.overRoot)
                                      : null

        parent: hostLayer ?? root
        z: OverlayHosts.zIn(hostLayer)
        anchors.fill: parent
        visible: controller.opened && hostLayer !== null && (root.opener ?? root).visible

        Rectangle {
            objectName: "sheetScrim"
            anchors.fill: parent
            color: Qt.rgba(0, 0, 0, 0.54)

            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.AllButtons
                hoverEnabled: true
                onPressed: root.close()
                onWheel: wheel => wheel.accepted = true
            }
        }

        Rectangle {
            id: sheet
            objectName: "sheetBody"
            Accessible.role: Accessible.Dialog
            Accessible.name: root.accessibleName
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, 640)
            height: controller.height
            y: parent.height - height + controller.dragOffset
            color: root.color
            radius: root.radius

            transform: Translate {
                y: (1 - frame.revealed) * sheet.height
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
                height: root.showHandle ? 36 : 0
                visible: root.showHandle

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
            target: frame
            property: "revealed"
            to: 1
            duration: 250
            easing.type: Easing.OutCubic
        }

        NumberAnimation {
            id: exit
            target: frame
            property: "revealed"
            to: 0
            duration: 200
            easing.type: Easing.InCubic
            onFinished: controller.close()
        }
    }
}
