import QtQuick
import Varnette

// The pill-shaped play/pause button of the desktop bars. Without an `action` it is disabled;
// it has no loading look, the callers disable it while the player loads. Tab reaches it and
// Space or Enter presses it.
Item {
    id: root

    property bool playing: false
    property var action: null
    property color backgroundColor: Theme.scheme.primary
    // undefined: the highest surface container colour, else the surface colour.
    property var disabledBackgroundColor: undefined
    property color iconColor: Theme.scheme.onPrimary
    readonly property bool actionable: typeof action === "function"
    readonly property string tooltip: playing ? "暂停" : "播放"
    readonly property alias fill: pill.color

    implicitWidth: 40
    implicitHeight: 30
    activeFocusOnTab: actionable
    Accessible.role: Accessible.Button
    Accessible.name: tooltip
    Accessible.focusable: actionable
    Accessible.onPressAction: if (actionable) action()
    Keys.onSpacePressed: if (actionable) action()
    Keys.onReturnPressed: if (actionable) action()
    Keys.onEnterPressed: if (actionable) action()

    Rectangle {
        id: pill
        anchors.fill: parent
        radius: 20
        color: PlayerControlRules.playPauseBackground(Theme.scheme, root.actionable,
                                                      root.backgroundColor,
                                                      root.disabledBackgroundColor)
    }

    AppIcon {
        anchors.centerIn: parent
        name: root.playing ? "pause" : "play_arrow"
        size: 22
        color: root.iconColor
    }

    HoverHandler {
        id: hover
        enabled: root.actionable
        cursorShape: Qt.PointingHandCursor
    }

    TapHandler {
        enabled: root.actionable
        onTapped: root.action()
    }

    FocusRing {
        cornerRadius: pill.radius
    }

    AppToolTip {
        shown: hover.hovered
        text: root.tooltip
    }
}
