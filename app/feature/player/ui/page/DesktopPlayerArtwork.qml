import QtQuick
import Qt5Compat.GraphicalEffects
import Varnette

// The desktop page's cover: a rounded square (radius 26) with a soft shadow below it; a
// diagonal gradient while it loads, and a music note over it without a cover or when it fails.
Item {
    id: root

    property string coverUrl: ""
    readonly property alias image: image

    // A blur of 34 pixels 18 below the cover, drawn once beforehand
    // (tests/tools/shadow_image.py): a blur per frame cost a layer of the cover's size and a
    // shader compiled at run time, whose compiler then kept some 5 MB for good.
    BorderImage {
        x: card.x - 36
        y: card.y - 36 + 18
        width: card.width + 72
        height: card.height + 72
        border { left: 100; top: 100; right: 100; bottom: 100 }
        source: "artwork_shadow.png"
        // The fallback's gradient is about a third opaque on the average, and so was the
        // shadow a blur made of it.
        opacity: (Theme.dark ? 0.45 : 0.22) * (image.loading || image.failed ? 0.34 : 1)
    }

    Item {
        id: card
        anchors.fill: parent

        Rectangle {
            id: shape
            anchors.fill: parent
            radius: 26
            visible: false
        }
        LinearGradient {
            objectName: "artworkFallback"
            anchors.fill: parent
            source: shape
            visible: image.loading || image.failed
            start: Qt.point(0, 0)
            end: Qt.point(width, height)
            gradient: Gradient {
                GradientStop { position: 0; color: ComponentRules.withOpacity(Theme.scheme.primary, 0.16) }
                GradientStop { position: 1; color: ComponentRules.withOpacity(Theme.scheme.surfaceContainerHighest, 0.52) }
            }
        }
        AppIcon {
            anchors.centerIn: parent
            visible: image.failed
            name: "music_note"
            size: 72
            color: ComponentRules.withOpacity(Theme.scheme.primary, 0.58)
        }
        CommonCachedImage {
            id: image
            anchors.fill: parent
            address: root.coverUrl
            cornerRadius: 26
            visible: !failed
            // The gradient beneath shows through while the cover loads.
            placeholder: Item {}
        }
    }
}
