import QtQuick
import Varnette

// The collection page's search field: a 30 high pill with a thin outline, a magnifier, the
// hint "搜索收藏歌曲" and, while the query holds something, a clear button.
Rectangle {
    id: root

    property string query: ""
    readonly property alias field: input

    signal edited(string text)
    signal cleared

    implicitHeight: 30
    radius: height / 2
    color: ComponentRules.searchBarColor(Theme.scheme)
    border.width: 1
    border.color: input.activeFocus ? Theme.scheme.primary : Theme.scheme.outlineVariant

    AppIcon {
        id: magnifier
        anchors.left: parent.left
        anchors.leftMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        name: "search"
        size: 16
        color: Theme.scheme.onSurfaceVariant
    }

    TextInput {
        id: input
        objectName: "collectionSearchField"
        activeFocusOnTab: true
        Accessible.name: "搜索收藏歌曲"
        anchors.left: magnifier.right
        anchors.right: clear.visible ? clear.left : parent.right
        anchors.leftMargin: 8
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        clip: true
        font.family: Theme.fontFamily
        font.pixelSize: Theme.text.bodyMedium.fontSize
        color: Theme.scheme.onSurface
        selectByMouse: true
        onTextEdited: root.edited(text)

        Text {
            anchors.fill: parent
            visible: input.text.length === 0
            text: "搜索收藏歌曲"
            textFormat: Text.PlainText
            font: input.font
            color: Theme.scheme.onSurfaceVariant
        }
    }

    BarIconButton {
        id: clear
        objectName: "collectionSearchClear"
        anchors.right: parent.right
        anchors.rightMargin: 2
        anchors.verticalCenter: parent.verticalCenter
        width: 26
        height: 26
        visible: root.query.trim().length > 0
        icon: "close"
        iconSize: 16
        tooltip: "清空"
        action: () => root.cleared()
    }

    // A cleared query (the button, another collection) empties the field.
    onQueryChanged: {
        if (input.text !== query)
            input.text = query
    }
}
