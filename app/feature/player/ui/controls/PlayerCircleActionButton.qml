import QtQuick
import Varnette

// A round transport button of at least 56 by 56 with a 34 px icon; without an action it is
// disabled. Tab reaches it and Space or Enter presses it; a screen reader knows it by its
// `accessibleName`, the tooltip unless told.
Item {
    id: root

    property var icon
    property color color: Theme.scheme.onSurface
    property var action: null
    property string tooltip: ""
    // What a screen reader calls it: the tooltip, or a name of its own where it shows none.
    property string accessibleName: tooltip
    readonly property bool actionable: typeof action === "function"

    implicitWidth: 56
    implicitHeight: 56
    opacity: actionable ? 1 : 0.6
    activeFocusOnTab: actionable
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.focusable: actionable
    Accessible.onPressAction: if (actionable) action()
    Keys.onSpacePressed: if (actionable) action()
    Keys.onReturnPressed: if (actionable) action()
    Keys.onEnterPressed: if (actionable) action()

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: hover.hovered ? ComponentRules.withOpacity(root.color, 0.08) : "transparent"
    }
    IconAndComponent {
        anchors.centerIn: parent
        icon: root.icon
        size: 34
        color: root.color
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
        cornerRadius: root.width / 2
    }
    AppToolTip {
        shown: hover.hovered
        text: root.tooltip
    }
}
