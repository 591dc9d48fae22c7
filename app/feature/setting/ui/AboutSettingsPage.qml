import QtQuick
import Varnette

// About the application. A placeholder until the real screen is built.
PlaceholderPage {
    required property var route

    objectName: "AboutSettingsPage"
    title: "关于"
}
