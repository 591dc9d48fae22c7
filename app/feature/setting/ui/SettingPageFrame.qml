import QtQuick
import Varnette

// A settings page: the title bar and a centred scrolling column at most 720 wide.
Rectangle {
    id: root

    property string title: ""
    property bool showBack: true
    property real maxWidth: 720
    default property alias content: column.data
    property alias header: header

    Accessible.role: Accessible.Pane
    Accessible.name: title

    color: Theme.data.pageBackground

    SettingPageHeader {
        id: header
        width: parent.width
        title: root.title
        showBack: root.showBack
    }
    Flickable {
        id: scroller
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: column.height + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: column
            x: Math.max(16, (scroller.width - width) / 2)
            y: 8
            width: Math.min(root.maxWidth, scroller.width - 32)
            spacing: 16
        }
    }
}
