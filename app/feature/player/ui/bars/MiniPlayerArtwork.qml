import QtQuick
import Varnette

// The mini player's cover: a 48 by 48 rounded square centred in 52 by 52.
Item {
    id: root

    property string coverUrl: ""

    implicitWidth: 52
    implicitHeight: 52

    Rectangle {
        anchors.centerIn: parent
        width: 48
        height: 48
        radius: 14
        color: Theme.scheme.surfaceContainerHighest
        clip: true

        CommonCachedImage {
            anchors.fill: parent
            address: root.coverUrl
            cornerRadius: 14
            placeholder: Rectangle { color: Theme.scheme.surfaceContainerHighest }
            errorComponent: Rectangle {
                color: Theme.scheme.surfaceContainerHighest
                AppIcon {
                    anchors.centerIn: parent
                    name: "music_note"
                    size: 22
                    color: Theme.scheme.onSurfaceVariant
                }
            }
        }
    }
}
