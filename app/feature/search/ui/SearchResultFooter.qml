import QtQuick
import Varnette

// The row after the hits: loading more, a retry, nothing while more are left, or the end.
Item {
    id: root

    // "loadingMore", "retry", "more" or "end".
    property string kind: "more"
    signal retry()

    objectName: "searchFooter"
    implicitHeight: kind === "more" ? 8 : 52

    Row {
        anchors.centerIn: parent
        spacing: 8
        visible: root.kind !== "more"
        BusyRing { visible: root.kind === "loadingMore"; size: 18; anchors.verticalCenter: parent.verticalCenter }
        AppIcon {
            visible: root.kind === "retry"
            name: "refresh"
            size: 18
            color: Theme.scheme.primary
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            objectName: "footerText"
            activeFocusOnTab: root.kind === "retry"
            Accessible.role: Accessible.Button
            Accessible.name: text
            Accessible.focusable: root.kind === "retry"
            Accessible.onPressAction: if (root.kind === "retry") root.retry()
            Keys.onSpacePressed: if (root.kind === "retry") root.retry()
            Keys.onReturnPressed: if (root.kind === "retry") root.retry()
            Keys.onEnterPressed: if (root.kind === "retry") root.retry()
            FocusRing { cornerRadius: 4 }
            anchors.verticalCenter: parent.verticalCenter
            text: root.kind === "loadingMore" ? "正在加载更多结果"
                  : root.kind === "retry" ? "加载更多失败，点击重试" : "已经到底了"
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.text.bodyMedium.fontSize
            color: root.kind === "retry" ? Theme.scheme.primary : Theme.scheme.onSurfaceVariant
            TapHandler { enabled: root.kind === "retry"; onTapped: root.retry() }
        }
    }
}
