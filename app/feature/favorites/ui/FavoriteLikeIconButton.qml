pragma ComponentBehavior: Bound
import QtQuick
import Varnette

// The pages' heart: filled red while liked, else outlined in the text colour at 55 %. While
// `likeEnabled` is false it takes no taps and shows the disabled colour. While the favourites
// are still opening it is faded and says so; a tap then waits for them.
Item {
    id: root

    // The bars' heart (FavoriteLikeBarButton) uses the same red.
    readonly property color likedColor: "#F33939"

    property bool isLiked: false
    property var action: null
    property bool likeEnabled: true
    property real size: 28
    property string tooltip: LocalStore.opening ? "加载中…" : "我喜欢"
    opacity: LocalStore.opening ? 0.5 : 1

    readonly property bool actionable: likeEnabled && typeof action === "function"
    readonly property color iconColor: !actionable
                                       ? ComponentRules.withOpacity(Theme.scheme.onSurface, 0.28)
                                       : isLiked ? likedColor
                                                 : ComponentRules.withOpacity(Theme.scheme.onSurface, 0.55)

    implicitWidth: 40
    implicitHeight: 40
    activeFocusOnTab: actionable
    Accessible.role: Accessible.Button
    Accessible.name: tooltip !== "" ? tooltip : "我喜欢"
    Accessible.checkable: true
    Accessible.checked: isLiked
    Accessible.focusable: actionable
    Accessible.onPressAction: if (actionable) action()
    Keys.onSpacePressed: if (actionable) action()
    Keys.onReturnPressed: if (actionable) action()
    Keys.onEnterPressed: if (actionable) action()

    FocusRing { cornerRadius: Math.min(root.width, root.height) / 2 }

    AppIcon {
        anchors.centerIn: parent
        name: root.isLiked ? "favorite" : "favorite_border"
        size: root.size
        color: root.iconColor
    }

    HoverHandler {
        id: hover
        enabled: root.actionable
        cursorShape: Qt.PointingHandCursor
    }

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
