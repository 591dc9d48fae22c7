import QtQuick
import Varnette

// The compact player's top bar: close on the left, the page indicator in the middle, and the
// open-in-app button on the right (disabled without an action).
Item {
    id: root

    property int currentIndex: 1
    property var close: null
    property var openInApp: null

    implicitHeight: 48

    BarIconButton {
        objectName: "playerCloseButton"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: 40
        height: 40
        icon: "keyboard_arrow_down"
        iconSize: 30
        tooltip: "收起播放页"
        action: root.close
    }
    PlayerPageIndicator {
        anchors.centerIn: parent
        currentIndex: root.currentIndex
    }
    BarIconButton {
        objectName: "openInAppButton"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 40
        height: 40
        icon: "open_in_new"
        iconSize: 22
        accessibleName: "在哔哩哔哩中打开"
        action: root.openInApp
    }
}
