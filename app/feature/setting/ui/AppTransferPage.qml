import QtQuick
import Varnette

// Export, import and WebDAV backups of the favourites and the transferable settings.
Rectangle {
    id: page

    required property var route
    property alias bridge: transfer
    property bool webDavExpanded: false
    // The address as the field last composed it.
    property string address: transfer.webDavBaseUrl

    objectName: "AppTransferPage"
    Accessible.role: Accessible.Pane
    Accessible.name: "数据导入导出"
    color: Theme.data.pageBackground

    AppTransferPageBridge {
        id: transfer
        onConfigChanged: {
            page.address = webDavBaseUrl
            // Loaded or just saved (normalised): the field shows it, whatever was typed.
            addressField.take(webDavBaseUrl)
            userField.text = username
            passwordField.text = password
        }
    }

    SettingPageHeader {
        id: header
        width: parent.width
        title: "数据导入导出"
    }

    Flickable {
        id: scroller
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: content.height + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content
            x: Math.max(16, (scroller.width - width) / 2)
            y: 8
            width: Math.min(720, scroller.width - 32)
            spacing: 16

            SettingCard {
                width: parent.width
                Item {
                    width: parent.width
                    height: 28
                    activeFocusOnTab: true
                    Accessible.role: Accessible.Button
                    Accessible.name: "WebDAV 配置"
                    Accessible.checkable: true
                    Accessible.checked: page.webDavExpanded
                    Accessible.focusable: true
                    Accessible.onPressAction: page.webDavExpanded = !page.webDavExpanded
                    Keys.onSpacePressed: page.webDavExpanded = !page.webDavExpanded
                    Keys.onReturnPressed: page.webDavExpanded = !page.webDavExpanded
                    Keys.onEnterPressed: page.webDavExpanded = !page.webDavExpanded
                    FocusRing { cornerRadius: 6 }
                    AppIcon {
                        id: davIcon
                        anchors.verticalCenter: parent.verticalCenter
                        name: "dns"
                        size: 22
                        color: Theme.scheme.primary
                    }
                    Text {
                        anchors.left: davIcon.right
                        anchors.leftMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        text: "WebDAV 配置"
                        textFormat: Text.PlainText
                        font: Theme.text.titleMedium.font
                        color: Theme.scheme.onSurface
                    }
                    AppIcon {
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        name: page.webDavExpanded ? "expand_less" : "expand_more"
                        size: 22
                        color: Theme.scheme.onSurfaceVariant
                    }
                    TapHandler {
                        onTapped: page.webDavExpanded = !page.webDavExpanded
                    }
                }
                Column {
                    width: parent.width
                    spacing: 12
                    visible: page.webDavExpanded
                    Text {
                        width: parent.width
                        wrapMode: Text.Wrap
                        text: "用于收藏的远程导入导出，云端内容与当前登录账号无关。"
                        textFormat: Text.PlainText
                        font: Theme.text.bodySmall.font
                        color: Theme.scheme.onSurfaceVariant
                    }
                    UrlTextInput {
                        id: addressField
                        objectName: "addressField"
                        width: parent.width
                        labelText: "服务器地址"
                        hintText: "dav.example.com/remote.php/dav"
                        rules: transfer
                        value: page.address
                        enabled: transfer.addressEnabled
                        onChanged: address => page.address = address
                    }
                    SettingTextField {
                        id: userField
                        width: parent.width
                        label: "用户名"
                    }
                    SettingTextField {
                        id: passwordField
                        width: parent.width
                        label: "密码"
                        secret: true
                    }
                    Row {
                        spacing: 12
                        SettingButton {
                            text: "保存配置"
                            busyText: "保存中..."
                            icon: "save"
                            busy: transfer.isSavingWebDav
                            onClicked: transfer.saveWebDav(page.address, userField.text, passwordField.text)
                        }
                        SettingButton {
                            text: "测试连接"
                            busyText: "测试中..."
                            icon: "lan"
                            outlined: true
                            busy: transfer.isTestingWebDav
                            onClicked: transfer.testWebDav(page.address, userField.text, passwordField.text)
                        }
                    }
                }
            }

            SettingCard {
                width: parent.width
                Text {
                    text: "导出数据"
                    textFormat: Text.PlainText
                    font: Theme.text.titleMedium.font
                    color: Theme.scheme.onSurface
                }
                Text {
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: "导出范围包括收藏、主题、播放器与歌词服务设置，可导出为本地 JSON 或上传到 WebDAV。"
                    textFormat: Text.PlainText
                    font: Theme.text.bodyMedium.font
                    color: Theme.scheme.onSurfaceVariant
                }
                Row {
                    spacing: 12
                    SettingButton {
                        text: "导出为 JSON"
                        busyText: "导出中..."
                        icon: "download"
                        busy: transfer.isExporting
                        onClicked: transfer.exportToFile()
                    }
                    SettingButton {
                        text: "远程导出"
                        busyText: "导出中..."
                        icon: "cloud_upload"
                        outlined: true
                        busy: transfer.isUploadingWebDav
                        onClicked: transfer.uploadToWebDav(page.address, userField.text, passwordField.text)
                    }
                }
            }

            SettingCard {
                width: parent.width
                Text {
                    text: "导入数据"
                    textFormat: Text.PlainText
                    font: Theme.text.titleMedium.font
                    color: Theme.scheme.onSurface
                }
                Text {
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: "支持按歌单导入收藏。新备份可选择是否同时导入应用设置。"
                    textFormat: Text.PlainText
                    font: Theme.text.bodyMedium.font
                    color: Theme.scheme.onSurfaceVariant
                }
                Row {
                    spacing: 12
                    SettingButton {
                        text: "选择文件导入"
                        busyText: "处理中..."
                        icon: "description"
                        busy: transfer.isImporting
                        onClicked: transfer.importFromFile()
                    }
                    SettingButton {
                        text: "远程导入"
                        busyText: "处理中..."
                        icon: "cloud_download"
                        outlined: true
                        busy: transfer.isRemoteImporting
                        onClicked: transfer.openRemoteImport(page.address, userField.text, passwordField.text)
                    }
                }
            }
        }
    }

    RemoteImportDialog {
        objectName: "remoteImportDialog"
        visible: transfer.remoteDialogShown
        loading: transfer.remoteLoading
        error: transfer.remoteError
        backups: transfer.backups
        deletingPath: transfer.deletingPath
        onChosen: path => transfer.chooseBackup(path)
        onDeleteRequested: path => transfer.deleteBackup(path)
        onRefreshRequested: transfer.refreshBackups()
        onClosed: transfer.closeRemoteDialog()
    }

    Loader {
        anchors.fill: parent
        active: transfer.importDialogShown
        sourceComponent: TransferImportDialog {
            objectName: "importDialog"
            preview: transfer.importDialog
            onDecided: (liked, settings, ids) => transfer.decideImport(liked, settings, ids)
            onCancelled: transfer.cancelImport()
        }
    }
}
