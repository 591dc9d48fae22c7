import QtQuick
import Qt5Compat.GraphicalEffects
import Varnette

// The cover's stand-in: a diagonal gradient from the primary colour (top left) to the primary
// container colour (bottom right) with a white music note, in a square of corner `radius`.
Item {
    id: root

    property real radius: 0

    Rectangle {
        id: shape
        anchors.fill: parent
        radius: root.radius
        visible: false
    }
    LinearGradient {
        anchors.fill: parent
        source: shape
        start: Qt.point(0, 0)
        end: Qt.point(width, height)
        gradient: Gradient {
            GradientStop { position: 0.0; color: Theme.scheme.primary }
            GradientStop {
                position: 1.0
                color: Theme.scheme.primaryContainer.a > 0 ? Theme.scheme.primaryContainer
                                                           : Theme.scheme.primary
            }
        }
    }
    AppIcon {
        anchors.centerIn: parent
        name: "music_note"
        size: 84
        color: "white"
    }
}
