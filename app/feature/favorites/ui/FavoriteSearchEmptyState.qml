import QtQuick
import QtQuick.Controls
import Varnette

// No item matches the query: a way on to the online search.
Column {
    id: root

    signal search

    objectName: "favoriteSearchEmpty"
    spacing: 10
    topPadding: 48

    AppIcon {
        anchors.horizontalCenter: parent.horizontalCenter
        name: "search_off"
        size: 40
        color: Theme.scheme.onSurfaceVariant
    }
    Text {
        width: root.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: "没有结果？前往在线搜索试试"
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: Theme.text.bodyLarge.fontSize
        font.weight: Font.Bold
        color: Theme.scheme.onSurface
    }
    Button {
        objectName: "goSearch"
        anchors.horizontalCenter: parent.horizontalCenter
        flat: true
        text: "搜索"
        font.family: Theme.fontFamily
        palette.buttonText: Theme.scheme.primary
        onClicked: root.search()
    }
}
