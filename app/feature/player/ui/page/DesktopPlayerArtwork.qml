import QtQuick
import Qt5Compat.GraphicalEffects
import Varnette

// The desktop page's cover: a rounded square (radius 26) with a soft shadow below it; a
// diagonal gradient while it loads, and a music note over it without a cover or when it fails.
Item {
    id: root

    property string coverUrl: ""
    readonly property alias image: image

    DropShadow {
        anchors.fill: card
        source: card
        verticalOffset: 18
        radius: 34
        samples: 49
        color: ComponentRules.withOpacity("black", Theme.dark ? 0.45 : 0.22)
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
