import QtQuick
import Varnette

// The choices of an import: what the file holds, and what to merge. Everything offered starts
// chosen; "开始导入" needs at least one choice.
SettingDialogFrame {
    id: root

    property var preview: ({})
    property bool importLiked: (preview.likedCount ?? 0) > 0
    property bool importSettings: preview.hasSettings ?? false
    property var selectedIds: (preview.collections ?? []).map(c => c.id)
    readonly property bool canSubmit: importLiked || importSettings || selectedIds.length > 0
    signal decided(bool importLiked, bool importSettings, var ids)
    signal cancelled

    title: "导入数据"
    onDismissed: cancelled()

    Column {
        width: parent.width
        spacing: 6

        Text {
            width: parent.width
            wrapMode: Text.Wrap
            text: root.preview.summary ?? ""
            textFormat: Text.PlainText
            font: Theme.text.bodyMedium.font
            color: Theme.scheme.onSurface
        }
        Text {
            width: parent.width
            visible: (root.preview.conflicts ?? "") !== ""
            wrapMode: Text.Wrap
            text: root.preview.conflicts ?? ""
            textFormat: Text.PlainText
            font: Theme.text.bodySmall.font
            color: Theme.scheme.tertiary
        }
        SettingCheckRow {
            width: parent.width
            visible: root.preview.hasSettings ?? false
            title: "导入应用设置"
            subtitle: "主题、外观、播放器与歌词服务设置"
            checked: root.importSettings
            onToggled: checked => root.importSettings = checked
        }
        SettingCheckRow {
            width: parent.width
            visible: (root.preview.likedCount ?? 0) > 0
            title: "导入“我喜欢”"
            subtitle: root.preview.likedSubtitle ?? ""
            checked: root.importLiked
            onToggled: checked => root.importLiked = checked
        }
        Text {
            topPadding: 8
            text: "选择歌单"
            textFormat: Text.PlainText
            font: Theme.text.titleSmall.font
            color: Theme.scheme.onSurfaceVariant
        }
        Repeater {
            model: root.preview.collections ?? []
            SettingCheckRow {
                required property var modelData
                // A delegate loses its parent before it is destroyed with its page.
                width: parent ? parent.width : 0
                title: modelData.name
                subtitle: modelData.subtitle
                checked: root.selectedIds.indexOf(modelData.id) >= 0
                onToggled: checked => {
                    const others = root.selectedIds.filter(id => id !== modelData.id)
                    root.selectedIds = checked ? others.concat([modelData.id]) : others
                }
            }
        }
    }

    actions: [
        SettingButton {
            text: "取消"
            outlined: true
            onClicked: root.cancelled()
        },
        SettingButton {
            objectName: "startImportButton"
            text: "开始导入"
            enabled: root.canSubmit
            onClicked: root.decided(root.importLiked, root.importSettings, root.selectedIds)
        }
    ]
}
