import QtQuick
import Varnette

// A small spinning ring for work under way.
Item {
    id: root

    property real size: 24

    implicitWidth: size
    implicitHeight: size

    AppIcon {
        anchors.centerIn: parent
        name: "autorenew"
        size: root.size
        color: Theme.scheme.primary
        RotationAnimation on rotation {
            running: root.visible
            from: 0
            to: 360
            duration: 900
            loops: Animation.Infinite
        }
    }
}
