import QtQuick
import QtQuick.Controls
import Varnette

// The mini player of the narrow shell, the plain look: a rounded card that opens the player
// page when tapped; its button toggles playback.
Item {
    id: root

    property var openPlayer: null
    property var togglePlayback: null
    property real bottomPadding: 0
    readonly property alias model: model

    objectName: "MiniPlayerBar"
    implicitHeight: 56 + bottomPadding

    MiniPlayerModel { id: model }

    Rectangle {
        id: card
        objectName: "miniPlayerCard"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        height: 56
        radius: 24
        // The surface at 80 % over the page's colour, laid down opaque: the rows that scroll
        // beneath never show through the title.
        color: Qt.tint(Theme.data.pageBackground, ComponentRules.withOpacity(Theme.scheme.surface, 0.8))
        border.width: 1
        border.color: ComponentRules.withOpacity(Theme.scheme.primary, 0.1)
        clip: true

        // The ripple of a tap.
        Rectangle {
            anchors.fill: parent
            radius: 26
            color: Theme.scheme.onSurface
            opacity: tap.pressed ? 0.08 : 0
            Behavior on opacity { NumberAnimation { duration: 120 } }
        }

        MouseArea {
            id: tap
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
            horizontalPadding: 12
        }
    }
}
