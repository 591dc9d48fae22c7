import QtQuick
import Qt5Compat.GraphicalEffects
import Varnette

// The desktop page's cover: a rounded square (radius 26) with a soft shadow below it; a
// gradient while it loads, a music note without a cover or when it fails.
Item {
    id: root

    property string coverUrl: ""

    DropShadow {
        anchors.fill: card
        source: card
        verticalOffset: 18
        radius: 34
        samples: 49
        color: ComponentRules.withOpacity("black", Theme.dark ? 0.45 : 0.22)
    }

    Rectangle {
        id: card
        anchors.fill: parent
        radius: 26
        clip: true
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: ComponentRules.withOpacity(Theme.scheme.primary, 0.16) }
            GradientStop { position: 1; color: ComponentRules.withOpacity(Theme.scheme.surfaceContainerHighest, 0.52) }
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
        }
    }
}
