import QtQuick
import Varnette

// The home tab. A placeholder until the real screen is built.
PlaceholderPage {
    required property var route

    objectName: "HomePage"
    title: "首页"
}
