import QtQuick
import Varnette

// The backups on the WebDAV server: loading, an error, none, or the list with a delete button
// per row. A tap on a row chooses that backup.
SettingDialogFrame {
    id: root

    property bool loading: false
    property string error: ""
    property var backups: []
    property string deletingPath: ""
    property string confirmingPath: ""
    property string confirmingName: ""
    signal chosen(string path)
    signal deleteRequested(string path)
    signal refreshRequested
    signal closed

    title: "远程导入"
    cardWidth: 480
    maxContentHeight: 360
    onDismissed: closed()

    Item {
        width: parent.width
        height: root.loading || root.error !== "" || root.backups.length === 0 ? 160
                                                                                : list.height
        BusyRing {
            anchors.centerIn: parent
            visible: root.loading
        }
        Text {
            anchors.centerIn: parent
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            visible: !root.loading && (root.error !== "" || root.backups.length === 0)
            text: root.error !== "" ? root.error : "暂无远程备份"
            textFormat: Text.PlainText
            font: Theme.text.bodyMedium.font
            color: Theme.scheme.onSurfaceVariant
        }
        Column {
            id: list
            width: parent.width
            visible: !root.loading && root.error === "" && root.backups.length > 0
            Repeater {
                model: root.backups
                Item {
                    required property var modelData
                    required property int index
                    objectName: "backupRow"
                    width: list.width
                    height: 60
                    activeFocusOnTab: true
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData.name
                    Accessible.focusable: true
                    Accessible.onPressAction: root.chosen(modelData.path)
                    Keys.onSpacePressed: root.chosen(modelData.path)
                    Keys.onReturnPressed: root.chosen(modelData.path)
                    Keys.onEnterPressed: root.chosen(modelData.path)
                    FocusRing { cornerRadius: 10 }
                    Rectangle {
                        anchors.fill: parent
                        radius: 10
                        color: rowHover.hovered ? Qt.alpha(Theme.scheme.primary, 0.06) : "transparent"
                    }
                    Rectangle {
                        visible: index > 0
                        width: parent.width
                        height: 1
                        color: Theme.scheme.outlineVariant
                    }
                    AppIcon {
                        id: cloud
                        x: 8
                        anchors.verticalCenter: parent.verticalCenter
                        name: "cloud"
                        size: 22
                        color: Theme.scheme.primary
                    }
                    Column {
                        anchors.left: cloud.right
                        anchors.leftMargin: 12
                        anchors.right: deleteButton.left
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2
                        Text {
                            width: parent.width
                            text: modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideMiddle
                            font: Theme.text.bodyLarge.font
                            color: Theme.scheme.onSurface
                        }
                        Text {
                            width: parent.width
                            text: modelData.subtitle
                            textFormat: Text.PlainText
                            font: Theme.text.bodySmall.font
                            color: Theme.scheme.onSurfaceVariant
                        }
                    }
                    HoverHandler {
                        id: rowHover
                    }
                    // Taken for itself, so the page's row beneath the dialog hears nothing.
                    TapHandler {
                        gesturePolicy: TapHandler.WithinBounds
                        onTapped: root.chosen(modelData.path)
                    }
                    BarIconButton {
                        id: deleteButton
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        visible: root.deletingPath !== modelData.path
                        icon: "delete"
                        tooltip: "删除"
                        action: root.deletingPath === "" ? () => {
                            root.confirmingPath = modelData.path
                            root.confirmingName = modelData.name
                        } : null
                    }
                    BusyRing {
                        anchors.centerIn: deleteButton
                        visible: root.deletingPath === modelData.path
                        size: 18
                    }
                }
            }
        }
    }

    actions: [
        SettingButton {
            text: "刷新"
            outlined: true
            enabled: !root.loading
            onClicked: root.refreshRequested()
        },
        SettingButton {
            text: "关闭"
            onClicked: root.closed()
        }
    ]

    // The confirmation of a deletion, over the list.
    SettingDialogFrame {
        parent: root
        visible: root.confirmingPath !== ""
        title: "删除远程备份"
        cardWidth: 360
        onDismissed: root.confirmingPath = ""
        Text {
            width: parent.width
            wrapMode: Text.Wrap
            text: "确认删除 " + root.confirmingName + " 吗？"
            textFormat: Text.PlainText
            font: Theme.text.bodyMedium.font
            color: Theme.scheme.onSurface
        }
        actions: [
            SettingButton {
                text: "取消"
                outlined: true
                onClicked: root.confirmingPath = ""
            },
            SettingButton {
                text: "删除"
                onClicked: {
                    root.deleteRequested(root.confirmingPath)
                    root.confirmingPath = ""
                }
            }
        ]
    }
}
