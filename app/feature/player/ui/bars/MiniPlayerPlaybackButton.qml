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

    function press() {
        if (typeof root.action === "function")
            root.action()
    }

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
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: root.playing ? "暂停" : "播放"
        Accessible.focusable: true
        Accessible.onPressAction: root.press()
        Keys.onSpacePressed: root.press()
        Keys.onReturnPressed: root.press()
        Keys.onEnterPressed: root.press()

        FocusRing { cornerRadius: 18 }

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
