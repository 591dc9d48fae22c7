import QtQuick
import Varnette

// The volume button of the desktop bars. Above it opens a vertical slider with the percentage
// and a mute button. The callers pass the player's operations: `setVolume` takes the new
// volume, `toggleMute` returns the volume after the toggle (a number or a task with `then`).
Item {
    id: root

    property real volume: 0
    property var setVolume: null
    property var toggleMute: null
    property string tooltip: "音量"
    property real iconSize: 20
    readonly property alias popover: button.popover
    readonly property alias face: button

    implicitWidth: 30
    implicitHeight: 30

    CommonAttachButton {
        id: button
        anchors.fill: parent
        icon: PlayerControlRules.volumeIcon(root.volume)
        iconSize: root.iconSize
        selected: PlayerControlRules.isMuted(root.volume)
        tooltip: root.tooltip
        popoverComponent: CommonAttachPanel {
            panelWidth: 72
            totalHeight: 190
            bodyHeight: 178
            contentComponent: DesktopVolumnAttachPanel {
                volumeAtOpening: PlayerControlRules.shownVolume(root.volume)
                setVolume: root.setVolume
                toggleMute: root.toggleMute
            }
        }
    }
}
