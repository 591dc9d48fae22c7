import QtQuick
import Varnette

// The queue-mode button of the desktop bars: the current mode's icon, and above it a menu of
// the three modes. `changeMode` takes the chosen mode (0 sequence, 1 single repeat, 2 shuffle).
Item {
    id: root

    property int mode: 0
    property var changeMode: null
    property real iconSize: 20
    readonly property alias popover: button.popover
    readonly property alias face: button

    implicitWidth: 30
    implicitHeight: 30

    CommonAttachButton {
        id: button
        anchors.fill: parent
        icon: PlayerControlRules.queueModeIcon(root.mode)
        iconSize: root.iconSize
        tooltip: "播放模式"
        popoverComponent: CommonAttachPanel {
            panelWidth: 142
            bodyHeight: 3 * 44 + 2
            totalHeight: bodyHeight + 12
            contentComponent: CommonAttachMenu {
                width: 142
                items: PlayerControlRules.queueModeMenuItems(root.mode)
                action: mode => {
                    if (typeof root.changeMode === "function")
                        root.changeMode(mode)
                }
            }
        }
    }
}
