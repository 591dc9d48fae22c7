import QtQuick
import Varnette

// A cover that, while it loads or when it cannot, shows a note on the theme's tint: the shared
// image's own light fallback would be a white square on the dark theme.
CommonCachedImage {
    fallbackIcon: "music_note"
    fallbackIconColor: Theme.scheme.primary
    fallbackBackground: ComponentRules.withOpacity(Theme.scheme.primary, 0.12)
}
