import QtQuick
import QtQuick.Layouts
import Varnette

// The compact player's five transport buttons, spread evenly: queue mode, previous, play or
// pause, next, queue. Their enablement is the player's rules; the actions are the page's.
RowLayout {
    id: root

    property var toggleQueueMode: null
    property var previous: null
    property var playPause: null
    property var next: null
    property var openQueue: null

    readonly property color neutral: Theme.data.neutralColor()
    readonly property color buttonColor: Player.isReady ? neutral
                                                        : ComponentRules.withOpacity(neutral, 0.32)
    readonly property bool canPlayPause: Player.hasQueue && !Player.isLoading

    spacing: 0

    Item { Layout.fillWidth: true }
    PlayerCircleActionButton {
        objectName: "queueModeButton"
        accessibleName: "播放模式"
        icon: PlayerControlRules.queueModeIcon(Player.queueMode)
        color: root.buttonColor
        action: Player.hasQueue ? root.toggleQueueMode : null
    }
    Item { Layout.fillWidth: true }
    PlayerCircleActionButton {
        objectName: "previousButton"
        accessibleName: "上一首"
        icon: "skip_previous"
        color: root.buttonColor
        action: PlayerControlRules.canSkipPrevious(Player.hasSettledEntry, Player.hasPrevious) ? root.previous : null
    }
    Item { Layout.fillWidth: true }
    Item {
        objectName: "playPauseButton"
        readonly property bool actionable: root.canPlayPause && typeof root.playPause === "function"
        implicitWidth: 58
        implicitHeight: 58
        activeFocusOnTab: actionable
        Accessible.role: Accessible.Button
        Accessible.name: Player.isPlaying ? "暂停" : "播放"
        Accessible.focusable: actionable
        Accessible.onPressAction: if (actionable) root.playPause()
        Keys.onSpacePressed: if (actionable) root.playPause()
        Keys.onReturnPressed: if (actionable) root.playPause()
        Keys.onEnterPressed: if (actionable) root.playPause()
        FocusRing { cornerRadius: 29 }
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: "transparent"
            border.width: 2
            border.color: parent.actionable ? root.neutral : ComponentRules.withOpacity(root.neutral, 0.32)
        }
        AppIcon {
            anchors.centerIn: parent
            name: Player.isPlaying ? "pause" : "play_arrow"
            size: 40
            color: parent.actionable ? root.neutral : ComponentRules.withOpacity(root.neutral, 0.32)
        }
        HoverHandler { enabled: parent.actionable; cursorShape: Qt.PointingHandCursor }
        TapHandler { enabled: parent.actionable; onTapped: root.playPause() }
    }
    Item { Layout.fillWidth: true }
    PlayerCircleActionButton {
        objectName: "nextButton"
        accessibleName: "下一首"
        icon: "skip_next"
        color: root.buttonColor
        action: PlayerControlRules.canSkipNext(Player.hasSettledEntry, Player.queueMode, Player.hasPrevious) ? root.next : null
    }
    Item { Layout.fillWidth: true }
    PlayerCircleActionButton {
        objectName: "queueButton"
        accessibleName: "播放队列"
        icon: "queue_music"
        color: root.buttonColor
        action: Player.hasQueue ? root.openQueue : null
    }
    Item { Layout.fillWidth: true }
}
