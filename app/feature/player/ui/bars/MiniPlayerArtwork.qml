import QtQuick
import Varnette

// The mini player's cover: a 48 by 48 rounded square centred in 52 by 52. The compact player
// page's cover flies from and to it.
Item {
    id: root

    property string coverUrl: ""

    implicitWidth: 52
    implicitHeight: 52

    SharedElement {
        objectName: "miniArtwork"
        anchors.centerIn: parent
        width: 48
        height: 48
        tag: "artwork"

        Rectangle {
            anchors.fill: parent
            radius: 14
            color: Theme.scheme.surfaceContainerHighest
            clip: true

            CommonCachedImage {
                anchors.fill: parent
                address: root.coverUrl
                cornerRadius: 14
                placeholder: Rectangle { radius: 14; color: Theme.scheme.surfaceContainerHighest }
                errorComponent: Rectangle {
                    radius: 14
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
}
