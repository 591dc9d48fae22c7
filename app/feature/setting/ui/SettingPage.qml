import QtQuick
import Varnette

// The settings hub: the settings pages, with the caches' total size.
SettingPageFrame {
    id: page

    required property var route

    objectName: "SettingPage"
    title: "设置"
    showBack: false

    SettingPagesBridge {
        id: settings
        Component.onCompleted: reloadTotalCache()
    }

    // Back from the cache page (or any other) the total is read again.
    onVisibleChanged: if (visible) settings.reloadTotalCache()

    SettingCard {
        width: parent.width
        padding: 8
        SettingListRow {
            width: parent.width
            icon: "palette"
            title: "外观设置"
            subtitle: "外观,主题选择"
            onTapped: AppRouter.push("/settings/theme")
        }
        SettingListRow {
            width: parent.width
            icon: "graphic_eq"
            title: "播放器设置"
            subtitle: "后台播放与音频策略"
            onTapped: AppRouter.push("/settings/player")
        }
        SettingListRow {
            width: parent.width
            icon: "import_export"
            title: "数据导入导出"
            subtitle: "导出或导入收藏与应用设置"
            onTapped: AppRouter.push("/settings/app-transfer")
        }
        SettingListRow {
            width: parent.width
            icon: "keyboard"
            title: "快捷键设置"
            subtitle: "全局播放控制与窗口显示隐藏"
            onTapped: AppRouter.push("/settings/hotkeys")
        }
        SettingListRow {
            objectName: "cacheEntry"
            width: parent.width
            icon: "storage"
            title: "缓存设置"
            subtitle: settings.totalCacheText
            onTapped: AppRouter.push("/settings/cache")
        }
        Rectangle {
            x: 16
            width: parent.width - 32
            height: 1
            color: Theme.scheme.outlineVariant
        }
        SettingListRow {
            width: parent.width
            icon: "info"
            title: "关于"
            subtitle: "关于应用"
            onTapped: AppRouter.push("/settings/about")
        }
    }
}
