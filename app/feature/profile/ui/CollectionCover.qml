import QtQuick
import Varnette

// A collection's cover: its first entry's image, else a primary gradient with a music icon.
TintedCoverImage {
    id: root

    property real iconSize: 28

    cornerRadius: 18
    fit: Image.PreserveAspectCrop
    fallbackIcon: "queue_music"
    fallbackIconSize: iconSize
    fallbackGradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: ComponentRules.withOpacity(Theme.scheme.primary, 0.18) }
        GradientStop { position: 1; color: ComponentRules.withOpacity(Theme.scheme.primary, 0.08) }
    }
}
