import QtQuick
import QtQuick.Controls
import Varnette

// An icon button of the bars. Without an `action` it is disabled.
Item {
    id: root

    property var action: null
    property var icon
    property string tooltip: ""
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
    }

    // An exclusive grab on press: a tap on the button never also taps the row it sits on.
    TapHandler {
        enabled: root.actionable
        gesturePolicy: TapHandler.WithinBounds
        onTapped: root.action()
    }

    ToolTip.visible: tooltip !== "" && hover.hovered
    ToolTip.delay: 600
    ToolTip.text: tooltip
}
