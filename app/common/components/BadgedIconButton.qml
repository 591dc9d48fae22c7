import QtQuick
import Varnette

// A 40 by 40 icon button with a count badge over the icon's upper right part. Tab reaches it
// and Space or Enter presses it; a screen reader knows it by its `accessibleName`, the
// tooltip unless told.
Item {
    id: root

    property var icon
    // Shown instead of `icon` while a badge text is given.
    property var badgedIcon
    property var action: null
    // undefined or null: no badge.
    property var badgeText: undefined
    property real buttonSize: 40
    property real iconSize: 24
    // The badged icon's own size: the glyphs leave room for the badge, so they are drawn
    // larger than the outline icon.
    property real badgedIconSize: iconSize
    property point defaultBadgeOffset: Qt.point(0, 0)
    property string tooltip: ""
    // What a screen reader calls it: the tooltip, or a name of its own where it shows none.
    property string accessibleName: tooltip

    readonly property bool actionable: typeof action === "function"
    readonly property bool hasBadgeText: badgeText !== undefined && badgeText !== null
    readonly property bool badgeVisible: ComponentRules.badgeShown(actionable, badgeText)
    readonly property point badgeOffset: hasBadgeText ? ComponentRules.badgeOffset(String(badgeText))
                                                      : defaultBadgeOffset
    readonly property color iconColor: ComponentRules.badgedIconButtonColor(
                                           Theme.scheme, actionable, hover.hovered)
    readonly property alias badge: badgeBox

    implicitWidth: buttonSize
    implicitHeight: buttonSize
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

    Item {
        anchors.centerIn: parent
        width: 24
        height: 24

        IconAndComponent {
            anchors.centerIn: parent
            readonly property bool badged: root.hasBadgeText && root.badgedIcon !== undefined
            objectName: "badgedButtonIcon"
            icon: badged ? root.badgedIcon : root.icon
            size: badged ? root.badgedIconSize : root.iconSize
            color: root.iconColor
        }
    }

    Item {
        id: badgeBox
        objectName: "badge"
        visible: root.badgeVisible
        x: root.width - root.badgeOffset.x - width
        y: root.badgeOffset.y
        width: Math.max(18, badgeLabel.implicitWidth + 10)
        height: 18

        Text {
            id: badgeLabel
            anchors.centerIn: parent
            text: root.hasBadgeText ? String(root.badgeText) : ""
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: 8
            font.bold: true
            lineHeightMode: Text.FixedHeight
            lineHeight: 8
            color: root.iconColor
        }
    }

    HoverHandler {
        id: hover
        enabled: root.actionable
        cursorShape: Qt.PointingHandCursor
    }

    // An exclusive grab on press: a tap on the button never also taps the row it sits on.
    TapHandler {
        enabled: root.actionable
        gesturePolicy: TapHandler.WithinBounds
        onTapped: root.action()
    }

    AppToolTip {
        shown: hover.hovered
        text: root.tooltip
    }
}
