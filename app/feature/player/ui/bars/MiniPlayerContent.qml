import QtQuick
import QtQuick.Layouts
import Varnette

// What both mini-player looks show: the cover, the title over the status or subtitle, and the
// play/pause button with its progress ring.
Item {
    id: root

    required property MiniPlayerModel model
    property var togglePlayback: null
    property real horizontalPadding: 12
    property real verticalPadding: 4

    implicitHeight: 56

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: root.horizontalPadding
        anchors.rightMargin: root.horizontalPadding
        anchors.topMargin: root.verticalPadding
        anchors.bottomMargin: root.verticalPadding
        spacing: 12

        MiniPlayerArtwork {
            coverUrl: root.model.coverUrl
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4

            Text {
                objectName: "miniPlayerTitle"
                Layout.fillWidth: true
                text: root.model.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: Theme.fontFamily
                font.pixelSize: Theme.text.titleSmall.fontSize
                font.weight: 700
                color: Theme.scheme.onSurface
            }
            Text {
                objectName: "miniPlayerSubtitle"
                Layout.fillWidth: true
                text: root.model.subtitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: Theme.fontFamily
                font.pixelSize: Theme.text.bodySmall.fontSize
                color: Theme.scheme.onSurfaceVariant
            }
        }

        MiniPlayerPlaybackButton {
            progress: root.model.progress
            playing: root.model.playing
            action: root.togglePlayback
        }
    }
}
