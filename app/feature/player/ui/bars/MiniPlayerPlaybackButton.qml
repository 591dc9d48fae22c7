import QtQuick
import Varnette

// The round play/pause button whose ring shows the playback progress. It is never disabled
// by the mini player itself.
Item {
    id: root

    property real progress: 0
    property bool playing: false
    property var action: null

    implicitWidth: 44
    implicitHeight: 44

    MiniPlayerPlaybackProgressPainter {
        anchors.centerIn: parent
        width: 36
        height: 36
        progress: root.progress
    }

    Item {
        objectName: "miniPlayerPlayPause"
        anchors.centerIn: parent
        width: 36
        height: 36

        AppIcon {
            anchors.centerIn: parent
            name: root.playing ? "pause" : "play_arrow"
            size: 22
            color: Theme.scheme.primary
        }

        // Takes the tap so that it never reaches the strip's open action.
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: {
                if (typeof root.action === "function")
                    root.action()
            }
        }
    }
}
