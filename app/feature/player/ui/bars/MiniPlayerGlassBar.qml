import QtQuick
import QtQuick.Window
import Qt5Compat.GraphicalEffects
import Varnette

// The mini player's glass look: the page behind it blurred through a rounded card of radius
// 24 without a border; the whole card opens the player page (no ripple).
Item {
    id: root

    property var openPlayer: null
    property var togglePlayback: null
    property real bottomPadding: 0
    // What the glass shows blurred: the shell's content behind the bar.
    property Item backdrop: null
    readonly property alias model: model

    objectName: "MiniPlayerGlassBar"
    implicitHeight: 56 + bottomPadding

    MiniPlayerModel { id: model }

    // The effect source ignores a region equal to the one it has.
    function followBackdrop() {
        behind.sourceRect = backdrop ? card.mapToItem(backdrop, 0, 0, card.width, card.height)
                                     : Qt.rect(0, 0, 0, 0)
    }

    Item {
        id: card
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        height: 56

        // An opaque base under the glass: where the blurred copy of the page does not cover
        // (before it is drawn, or over a page that moves under it), the rows beneath never
        // show through the title.
        Rectangle {
            objectName: "miniPlayerCard"
            anchors.fill: parent
            radius: 24
            color: Theme.data.pageBackground
        }

        ShaderEffectSource {
            id: behind
            objectName: "glassSource"
            anchors.fill: parent
            visible: false
            sourceItem: root.backdrop
            live: true
        }
        // mapToItem in a binding is not evaluated again when an ancestor moves (a resize, the
        // collapse's translation): the region is read again before every frame instead.
        Connections {
            target: root.Window.window
            function onAfterAnimating() {
                root.followBackdrop()
            }
        }
        FastBlur {
            id: blurred
            anchors.fill: parent
            source: behind
            radius: 40
            visible: false
        }
        Rectangle {
            id: mask
            anchors.fill: parent
            radius: 24
            visible: false
        }
        OpacityMask {
            anchors.fill: parent
            source: blurred
            maskSource: mask
            visible: root.backdrop !== null
        }
        // The glass's tint and sheen.
        Rectangle {
            anchors.fill: parent
            radius: 24
            gradient: Gradient {
                GradientStop {
                    position: 0
                    color: ComponentRules.withOpacity(Theme.scheme.surface, Theme.dark ? 0.42 : 0.55)
                }
                GradientStop {
                    position: 1
                    color: ComponentRules.withOpacity(Theme.scheme.surface, Theme.dark ? 0.58 : 0.7)
                }
            }
        }

        MouseArea {
            objectName: "miniPlayerOpen"
            Accessible.role: Accessible.Button
            Accessible.name: "打开播放页"
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: {
                if (typeof root.openPlayer === "function")
                    root.openPlayer()
            }
        }

        MiniPlayerContent {
            anchors.fill: parent
            model: model
            togglePlayback: root.togglePlayback
            horizontalPadding: 16
        }
    }
}
