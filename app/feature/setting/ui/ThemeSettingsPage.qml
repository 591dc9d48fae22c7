import QtQuick
import Varnette

// The theme mode and the theme colour, stored through the theme's controller.
SettingPageFrame {
    id: page

    required property var route

    objectName: "ThemeSettingsPage"
    title: "外观设置"

    SettingPagesBridge {
        id: settings
    }

    SettingSectionHeading {
        text: "主题模式"
    }
    SettingCard {
        width: parent.width
        padding: 8
        Repeater {
            model: [
                { title: "跟随系统", subtitle: "根据系统当前的明暗模式自动切换" },
                { title: "浅色", subtitle: "始终使用浅色外观" },
                { title: "深色", subtitle: "始终使用深色外观" }
            ]
            SettingRadioRow {
                required property var modelData
                required property int index
                // A delegate loses its parent before it is destroyed with its page.
                width: parent ? parent.width : 0
                title: modelData.title
                subtitle: modelData.subtitle
                checked: settings.themeMode === index
                onChosen: settings.setThemeMode(index)
            }
        }
    }
    SettingSectionHeading {
        text: "主题颜色"
    }
    SettingCard {
        width: parent.width
        padding: 8
        Repeater {
            model: settings.themes
            SettingRadioRow {
                required property var modelData
                // A delegate loses its parent before it is destroyed with its page.
                width: parent ? parent.width : 0
                title: modelData.label
                subtitle: modelData.description
                showDot: true
                dot: modelData.seed
                checked: settings.themeVariantId === modelData.id
                onChosen: settings.setThemeVariant(modelData.id)
            }
        }
    }
}
