import QtQuick
import Varnette

// The application's name and version, the update check and the project's pages.
SettingPageFrame {
    id: page

    required property var route

    objectName: "AboutSettingsPage"
    title: "关于"

    SettingPagesBridge {
        id: settings
    }
    UpdatePrompt {
        id: updates
    }

    Column {
        id: hero
        width: parent.width
        topPadding: 24
        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 100
            height: 100
            source: "qrc:/Varnette/assets/icons/icon3.png"
            fillMode: Image.PreserveAspectFit
            smooth: true
            mipmap: true
        }
        Item {
            width: 1
            height: 24
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Varnette"
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: 24
            font.weight: Font.Medium
            color: Theme.scheme.onSurface
        }
        Item {
            width: 1
            height: 8
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Bilibili 音乐播放器"
            textFormat: Text.PlainText
            font: Theme.text.bodySmall.font
            color: Theme.scheme.onSurfaceVariant
        }
        Item {
            width: 1
            height: 24
        }
    }

    SettingCard {
        width: parent.width
        padding: 8
        SettingListRow {
            objectName: "versionEntry"
            width: parent.width
            icon: "new_releases"
            title: "版本信息"
            subtitle: "当前应用版本"
            trailingText: settings.versionText
            chevron: false
        }
        SettingListRow {
            objectName: "updateEntry"
            width: parent.width
            icon: "system_update"
            title: "检查更新"
            subtitle: "查看是否有新版本"
            onTapped: updates.checkNow()
        }
        SettingListRow {
            width: parent.width
            icon: "feedback"
            title: "问题反馈"
            subtitle: "联系或提交问题反馈"
            onTapped: settings.openIssuePage()
        }
        SettingListRow {
            width: parent.width
            icon: "code"
            title: "Source Code"
            subtitle: "查看源代码仓库"
            onTapped: settings.openSourcePage()
        }
    }

    UpdateDialog {
        parent: page
        visible: updates.dialogShown
        title: updates.title
        notes: updates.notes
        onAnswered: answer => updates.answer(answer)
    }
}
