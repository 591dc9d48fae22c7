import QtQuick
import Qt5Compat.GraphicalEffects
import Varnette

// The player pages' backdrop: a vertical three-colour gradient, a soft glow and a veil of the
// surface colour, all from the cover's accent colour (the theme's primary without one). A new
// colour fades in over 1 s from the colours on screen; the first colours appear at once. It
// takes no input and paints in its own layer, so its fade repaints nothing above it.
Item {
    id: root

    // The accent colour, or an invalid colour / undefined for none.
    property var accentColor: undefined
    property bool desktop: false

    readonly property var target: PlayerBackdropRules.colors(
                                      accentColor, Theme.scheme.primary, Theme.dark,
                                      Theme.scheme.surface)
    readonly property var glowGeometry: PlayerBackdropRules.glow(desktop)

    property color topColor: target.top
    property color middleColor: target.middle
    property color bottomColor: target.bottom
    property color glowColor: target.glow
    property bool animates: false

    enabled: false
    layer.enabled: true
    Component.onCompleted: animates = true

    Behavior on topColor { enabled: root.animates; ColorAnimation { duration: 1000; easing.type: Easing.OutCubic } }
    Behavior on middleColor { enabled: root.animates; ColorAnimation { duration: 1000; easing.type: Easing.OutCubic } }
    Behavior on bottomColor { enabled: root.animates; ColorAnimation { duration: 1000; easing.type: Easing.OutCubic } }
    Behavior on glowColor { enabled: root.animates; ColorAnimation { duration: 1000; easing.type: Easing.OutCubic } }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: root.topColor }
            GradientStop { position: 0.58; color: root.middleColor }
            GradientStop { position: 1.0; color: root.bottomColor }
        }
    }

    // The glow: a radial fade from the centre of its box to half the box's shorter side.
    RadialGradient {
        readonly property real reach: Math.min(width, height) / 2
        width: root.width * root.glowGeometry.widthFactor
        height: root.height * root.glowGeometry.heightFactor
        x: (root.width - width) * (root.glowGeometry.alignX + 1) / 2
        y: (root.height - height) * (root.glowGeometry.alignY + 1) / 2
        horizontalRadius: reach
        verticalRadius: reach
        gradient: Gradient {
            GradientStop {
                position: 0.0
                color: ComponentRules.withOpacity(root.glowColor, root.glowGeometry.opacity)
            }
            GradientStop { position: 1.0; color: ComponentRules.withOpacity(root.glowColor, 0) }
        }
    }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: ComponentRules.withOpacity(Theme.scheme.surface, 0.06) }
            GradientStop { position: 1.0; color: ComponentRules.withOpacity(Theme.scheme.surface, 0.34) }
        }
    }
}
