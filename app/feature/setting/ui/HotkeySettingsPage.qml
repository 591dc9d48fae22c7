import QtQuick
import Varnette

// Hot-key settings. A placeholder until the real screen is built.
PlaceholderPage {
    required property var route

    objectName: "HotkeySettingsPage"
    title: "快捷键"
}
