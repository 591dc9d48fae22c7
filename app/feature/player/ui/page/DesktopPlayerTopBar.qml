import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Varnette

// The desktop player page's top bar, 56 high: collapse on the left, the window buttons on the
// right. Dragging the bar moves the window; a double click toggles maximise.
Item {
    id: root

    property var collapse: null

    implicitHeight: 56

    PlayerWindowControls { id: window }

    // Behind the buttons: the drag area of the window.
    WindowDragArea {
        objectName: "playerTopBarDragArea"
        anchors.fill: parent
        onMoveRequested: window.startDragging()
        onMaximizeToggled: window.toggleMaximize()
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 22
        anchors.rightMargin: 22
        spacing: 8

        WindowBarButton {
            objectName: "collapseButton"
            icon: "keyboard_arrow_down"
            iconSize: 30
            tooltip: "收起播放页"
            action: root.collapse
        }
        Item { Layout.fillWidth: true }
        WindowBarButton {
            objectName: "minimizeButton"
            icon: "remove"
            iconSize: 18
            tooltip: "最小化"
            action: function() { window.minimize() }
        }
        WindowBarButton {
            objectName: "maximizeButton"
            icon: window.maximized ? "filter_none" : "crop_square"
            iconSize: 16
            tooltip: window.maximized ? "还原" : "最大化"
            action: function() { window.toggleMaximize() }
        }
        WindowBarButton {
            objectName: "closeButton"
            icon: "close"
            iconSize: 18
            tooltip: "关闭"
            action: function() { window.close() }
        }
        Item { implicitWidth: 8 - 8 }
    }

    component WindowBarButton: BarIconButton {
        implicitWidth: 30
        implicitHeight: 30
        tooltipDelay: 1000
    }
}
