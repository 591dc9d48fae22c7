import QtQuick
import Varnette

// An icon button of the bars. Without an `action` it is disabled. Tab reaches it and Space
// or Enter presses it; a screen reader knows it by its `accessibleName`, the tooltip unless
// told.
Item {
    id: root

    property var action: null
    property var icon
    property string tooltip: ""
    // What a screen reader calls it: the tooltip, or a name of its own where it shows none.
    property string accessibleName: tooltip
    property int tooltipDelay: 600
    property real iconSize: 20
    property bool selected: false
    // undefined: the primary colour.
    property var selectedColor: undefined

    readonly property bool actionable: typeof action === "function"
    readonly property bool hovered: hover.hovered
    readonly property color iconColor: ComponentRules.barIconButtonColor(
                                           Theme.scheme, actionable, selected, hovered, selectedColor)

    implicitWidth: 30
    implicitHeight: 30
    activeFocusOnTab: actionable
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.focusable: actionable
    Accessible.onPressAction: if (actionable) action()
    Keys.onSpacePressed: if (actionable) action()
    Keys.onReturnPressed: if (actionable) action()
    Keys.onEnterPressed: if (actionable) action()

    FocusRing {
        cornerRadius: Math.min(root.width, root.height) / 2
    }

    IconAndComponent {
        anchors.centerIn: parent
        icon: root.icon
        size: root.iconSize
        color: root.iconColor
    }

    HoverHandler {
        id: hover
        enabled: root.actionable
        cursorShape: Qt.PointingHandCursor
        onHoveredChanged: if (hovered) toolTip.active = true
    }

    // An exclusive grab on press: a tap on the button never also taps the row it sits on.
    TapHandler {
        enabled: root.actionable
        gesturePolicy: TapHandler.WithinBounds
        onTapped: root.action()
    }

    // Made at the first hover and kept: a popup is much of the cost of a list row that holds
    // such buttons, and most buttons are never pointed at.
    Loader {
        id: toolTip
        anchors.fill: parent
        active: false
        sourceComponent: Item {
            id: holder
            // Shown once made, so that the hover that made it waits the delay given.
            property bool made: false
            Component.onCompleted: made = true
            AppToolTip {
                shown: holder.made && hover.hovered
                delay: root.tooltipDelay
                text: root.tooltip
            }
        }
    }
}
