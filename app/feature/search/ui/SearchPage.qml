import QtQuick
import Varnette

// The search page. A placeholder until the real screen is built; it shows where it was
// opened from (the query key `from`).
PlaceholderPage {
    id: page

    required property var route
    readonly property string from: route.queryParameters.from ?? ""

    objectName: "SearchPage"
    title: "搜索"
    details: from.length > 0 ? ["来自：" + from] : []
}
