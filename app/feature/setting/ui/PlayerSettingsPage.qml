import QtQuick
import Varnette

// The default audio quality, chosen in a bottom sheet.
SettingPageFrame {
    id: page

    required property var route

    objectName: "PlayerSettingsPage"
    title: "播放器设置"

    SettingPagesBridge {
        id: settings
    }

    SettingCard {
        width: parent.width
        padding: 8
        SettingListRow {
            objectName: "qualityEntry"
            width: parent.width
            icon: "high_quality"
            title: "默认音质"
            subtitle: settings.qualityTitle
            onTapped: sheet.open()
        }
    }

    BottomSheet {
        id: sheet
        color: Theme.scheme.surface
        contentComponent: Column {
            topPadding: 8
            bottomPadding: 24
            spacing: 8
            Repeater {
                model: settings.qualityOptions
                SettingRadioRow {
                    required property var modelData
                    required property int index
                    x: 16
                    // A delegate loses its parent before it is destroyed with its page.
                    width: (parent ? parent.width : 0) - 32
                    title: modelData.title
                    subtitle: modelData.subtitle
                    checked: settings.qualityIndex === index
                    onChosen: {
                        sheet.close()
                        settings.chooseQuality(index)
                    }
                }
            }
        }
    }
}
