import QtQuick
import Varnette

// A round transport button of at least 56 by 56 with a 34 px icon; without an action it is
// disabled.
Item {
    id: root

    property var icon
    property color color: Theme.scheme.onSurface
    property var action: null
    property string tooltip: ""
    readonly property bool actionable: typeof action === "function"

    implicitWidth: 56
    implicitHeight: 56
    opacity: actionable ? 1 : 0.6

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
}
