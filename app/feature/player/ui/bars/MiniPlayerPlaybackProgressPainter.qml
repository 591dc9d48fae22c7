import QtQuick
import QtQuick.Shapes
import Varnette

// The progress ring: a faint full circle and, above 0, an arc from the top running clockwise
// over the progress, 2 pixels wide with round caps.
Item {
    id: root

    property real progress: 0
    property color trackColor: ComponentRules.withOpacity(Theme.scheme.primary, 0.14)
    property color progressColor: Theme.scheme.primary
    readonly property real radius: (Math.min(width, height) - 2) / 2
    // Whole pixels of the ring, so that a position step redraws it only when the arc grows.
    readonly property real shown: PlayerControlRules.wholePixelFraction(progress,
                                                                       2 * Math.PI * radius)

    Shape {
        anchors.fill: parent
        layer.enabled: true
        layer.samples: 4

        ShapePath {
            strokeColor: root.trackColor
            strokeWidth: 2
            fillColor: "transparent"
            PathAngleArc {
                centerX: root.width / 2
                centerY: root.height / 2
                radiusX: root.radius
                radiusY: root.radius
                startAngle: 0
                sweepAngle: 360
            }
        }
    }

    Shape {
        objectName: "progressArc"
        anchors.fill: parent
        visible: root.shown > 0
        layer.enabled: true
        layer.samples: 4

        ShapePath {
            strokeColor: root.progressColor
            strokeWidth: 2
            capStyle: ShapePath.RoundCap
            fillColor: "transparent"
            PathAngleArc {
                centerX: root.width / 2
                centerY: root.height / 2
                radiusX: root.radius
                radiusY: root.radius
                startAngle: -90
                sweepAngle: 360 * root.shown
            }
        }
    }
}
