import QtQuick
import Varnette

// The profile tab. A placeholder until the real screen is built.
PlaceholderPage {
    required property var route

    objectName: "ProfilePage"
    title: "个人"
}
