import QtQuick
import Varnette

// The settings tab. A placeholder until the real screen is built.
PlaceholderPage {
    required property var route

    objectName: "SettingPage"
    title: "设置"
}
