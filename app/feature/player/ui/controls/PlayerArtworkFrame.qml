import QtQuick
import Varnette

// The compact player's square cover with rounded corners; the fallback stands in while the
// image loads and when it fails.
Item {
    id: root

    property string coverUrl: ""

    Rectangle {
        id: mask
        anchors.fill: parent
        radius: 34
        clip: true
        color: "transparent"
        PlayerArtworkFallback {
            anchors.fill: parent
            radius: 34
            visible: image.failed || image.loading
        }
        CommonCachedImage {
            id: image
            anchors.fill: parent
            address: root.coverUrl
            cornerRadius: 34
            visible: !failed
        }
    }
}
