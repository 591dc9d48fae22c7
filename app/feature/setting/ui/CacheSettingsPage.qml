import QtQuick
import Varnette

// Cache settings. A placeholder until the real screen is built.
PlaceholderPage {
    required property var route

    objectName: "CacheSettingsPage"
    title: "缓存"
}
