import QtQuick
import Varnette

// The result area when there are no rows: before a search, while loading, failed, or empty.
Column {
    id: root

    property string section: "idle"
    property string keyword: ""
    property string errorMessage: ""

    objectName: "searchStateView"
    spacing: 10

    Item {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 44
        height: 44
        BusyRing { anchors.centerIn: parent; size: 36; visible: root.section === "loading" }
        AppIcon {
            anchors.centerIn: parent
            visible: root.section !== "loading"
            size: 44
            name: root.section === "error" ? "error_outline"
                  : root.section === "empty" ? "search_off" : "search"
            color: root.section === "error" ? Theme.scheme.error : Theme.scheme.onSurfaceVariant
        }
    }
    Text {
        objectName: "stateTitle"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: root.section === "loading" ? "正在搜索 \"" + root.keyword + "\""
              : root.section === "error" ? "搜索失败"
              : root.section === "empty" ? "没有找到相关视频" : "输入关键词开始搜索"
        font.family: Theme.fontFamily
        font.pixelSize: Theme.text.bodyLarge.fontSize
        color: Theme.scheme.onSurface
    }
    Text {
        objectName: "stateDetail"
        visible: root.section === "error" || root.section === "empty"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: root.section === "error" ? root.errorMessage
              : "试试更换关键词，或者确认当前登录态和 Cookie 是否可用。"
        font.family: Theme.fontFamily
        font.pixelSize: Theme.text.bodyMedium.fontSize
        color: Theme.scheme.onSurfaceVariant
    }
}
