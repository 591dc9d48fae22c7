import QtQuick
import Varnette

// The four global hot keys: record a new combination, switch one off, or go back to the
// defaults. Where the session has no global hot keys, the page says so instead.
SettingPageFrame {
    id: page

    required property var route
    property alias bridge: hotkeys

    objectName: "HotkeySettingsPage"
    title: "快捷键设置"

    HotkeyPageBridge {
        id: hotkeys
        onEditingChanged: {
            if (editing >= 0 && !sheet.opened)
                sheet.open()
            else if (editing < 0 && sheet.opened)
                sheet.close()
        }
        onSheetDone: sheet.close()
    }

    SettingButton {
        parent: page.header
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        text: "恢复默认"
        outlined: true
        onClicked: hotkeys.resetDefaults()
    }

    Rectangle {
        width: parent.width
        height: note.implicitHeight + 24
        radius: 12
        color: hotkeys.available ? Qt.alpha(Theme.scheme.primary, 0.08)
                                 : Qt.alpha(Theme.scheme.error, 0.10)
        Text {
            id: note
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 32
            wrapMode: Text.Wrap
            text: hotkeys.available
                  ? "快捷键在桌面端全局生效。若某个组合键已被系统或其他应用占用，请更换后保存。"
                  : "当前桌面会话不支持全局快捷键（例如未启用 X11 的 Wayland 会话），录制的组合键不会生效。"
            textFormat: Text.PlainText
            font: Theme.text.bodySmall.font
            color: hotkeys.available ? Theme.scheme.onSurfaceVariant : Theme.scheme.error
        }
    }

    Repeater {
        model: hotkeys.rows
        SettingCard {
            required property var modelData
            required property int index
            // A delegate loses its parent before it is destroyed with its page.
            width: parent ? parent.width : 0
            padding: 4
            opacity: hotkeys.available ? 1 : 0.6
            SettingListRow {
                width: parent.width
                icon: ["play_arrow", "skip_previous", "skip_next", "desktop_windows"][index]
                title: modelData.title
                subtitle: modelData.subtitle
                trailingText: modelData.enabled ? "" : "未启用"
                enabled: hotkeys.available
                onTapped: hotkeys.openSheet(index)
                KeyCaps {
                    anchors.right: parent.right
                    anchors.rightMargin: 40
                    anchors.verticalCenter: parent.verticalCenter
                    visible: modelData.enabled
                    keys: modelData.keys
                }
            }
        }
    }

    BottomSheet {
        id: sheet
        color: Theme.scheme.surface
        onClosed: hotkeys.closeSheet()
        contentComponent: Column {
            topPadding: 8
            bottomPadding: 24
            spacing: 14
            Text {
                x: 24
                text: hotkeys.editingTitle
                textFormat: Text.PlainText
                font: Theme.text.titleLarge.font
                color: Theme.scheme.onSurface
            }
            Text {
                x: 24
                width: parent.width - 48
                wrapMode: Text.Wrap
                text: "按下新的组合键后会自动记录，点击保存后生效。"
                textFormat: Text.PlainText
                font: Theme.text.bodyMedium.font
                color: Theme.scheme.onSurfaceVariant
            }
            Rectangle {
                id: recorder
                objectName: "hotkeyRecorder"
                x: 24
                width: parent.width - 48
                height: 64
                radius: 12
                color: Theme.scheme.surfaceContainerLow
                border.width: recorderFocus.activeFocus ? 2 : 1
                border.color: recorderFocus.activeFocus ? Theme.scheme.primary : Theme.scheme.outlineVariant
                AppIcon {
                    id: keyboardIcon
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    name: "keyboard"
                    size: 22
                    color: Theme.scheme.primary
                }
                KeyCaps {
                    anchors.left: keyboardIcon.right
                    anchors.leftMargin: 14
                    anchors.verticalCenter: parent.verticalCenter
                    keys: hotkeys.pendingKeys
                }
                Text {
                    anchors.left: keyboardIcon.right
                    anchors.leftMargin: 14
                    anchors.verticalCenter: parent.verticalCenter
                    visible: hotkeys.pendingKeys.length === 0
                    text: "请按下组合键"
                    textFormat: Text.PlainText
                    font: Theme.text.bodyMedium.font
                    color: Theme.scheme.outline
                }
                Item {
                    id: recorderFocus
                    anchors.fill: parent
                    focus: true
                    activeFocusOnTab: true
                    Accessible.role: Accessible.EditableText
                    Accessible.name: "组合键"
                    Component.onCompleted: forceActiveFocus()
                    Keys.onPressed: event => {
                        event.accepted = hotkeys.recordKey(event.key, event.modifiers)
                    }
                    TapHandler {
                        onTapped: recorderFocus.forceActiveFocus()
                    }
                }
            }
            Item {
                x: 24
                width: parent.width - 48
                height: 40
                SettingButton {
                    text: "禁用"
                    outlined: true
                    onClicked: hotkeys.disable()
                }
                SettingButton {
                    anchors.right: parent.right
                    text: "保存"
                    busy: hotkeys.busy
                    onClicked: hotkeys.save()
                }
            }
        }
    }
}
