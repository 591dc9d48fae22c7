import QtQuick
import Varnette

// Theme settings. A placeholder until the real screen is built.
PlaceholderPage {
    required property var route

    objectName: "ThemeSettingsPage"
    title: "主题"
}
