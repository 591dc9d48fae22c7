import QtQuick
import Varnette

// The compact player's square cover with rounded corners; the fallback stands in while the
// image loads and when it fails.
Item {
    id: root

    property string coverUrl: ""
    readonly property alias image: image

    PlayerArtworkFallback {
        objectName: "artworkFallback"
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
        // The fallback beneath shows through while the cover loads.
        placeholder: Item {}
    }
}
