import QtQuick
import Varnette

// A bar button that opens an anchored pop-over centred above it. The face's own action is
// not used: releasing the pointer over the face opens the pop-over.
Item {
    id: root

    property var icon
    property real iconSize: 20
    property bool selected: false
    property var selectedColor: undefined
    property Component popoverComponent
    property string tooltip: ""
    property real gap: 8
    readonly property alias popover: popover
    readonly property alias toolTip: tip
    readonly property bool hovered: face.hovered

    implicitWidth: face.implicitWidth
    implicitHeight: face.implicitHeight

    BarIconButton {
        id: face
        anchors.fill: parent
        icon: root.icon
        iconSize: root.iconSize
        selected: root.selected
        selectedColor: root.selectedColor
        // A face with an action shows its enabled look; the pointer opens the pop-over on
        // release (below), the keyboard and a screen reader through the face's action.
        action: root.enabled ? function () { popover.open() } : null
        Accessible.name: root.tooltip
    }

    // Takes presses only: a hover-enabled area here would take every hover event from the
    // face, which then never shows its hover colour or the tooltip.
    MouseArea {
        anchors.fill: parent
        enabled: root.enabled
        acceptedButtons: Qt.LeftButton
        cursorShape: Qt.PointingHandCursor
        onReleased: mouse => {
            if (containsMouse)
                popover.open()
        }
    }

    AnchoredPopover {
        id: popover
        anchorItem: root
        gap: root.gap
        contentComponent: root.popoverComponent
    }

    AppToolTip {
        id: tip
        shown: face.hovered && !popover.opened
        text: root.tooltip
    }
}
