import QtQuick
import QtQuick.Layouts
import Varnette

// The four actions of one item of a collection page, in a bottom sheet over the whole window:
// a header with the item, then "取消收藏", "加到歌单", "下一首播放" and "分享". Each closes the
// sheet first and acts on the item it was opened for, by id, wherever its row is by then.
Item {
    id: root

    property var bridge
    readonly property alias sheet: sheet
    property string itemId: ""
    property var summary: ({})

    signal addToCollectionRequested(string itemId)

    function show(row) {
        root.itemId = bridge.itemIdAt(row)
        root.summary = bridge.rowSummary(row)
        sheet.open()
    }

    function run(action) {
        const itemId = root.itemId
        sheet.close()
        action(itemId)
    }

    BottomSheet {
        id: sheet
        overRoot: true
        contentComponent: Flickable {
            implicitHeight: column.implicitHeight
            contentHeight: column.implicitHeight
            clip: true

            ColumnLayout {
                id: column
                width: parent.width
                spacing: 4

                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 20
                    Layout.rightMargin: 20
                    Layout.bottomMargin: 8
                    spacing: 12
                    TintedCoverImage {
                        Layout.preferredWidth: 44
                        Layout.preferredHeight: 44
                        address: root.summary.coverUrl ?? ""
                        cornerRadius: 6
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Text {
                            objectName: "sheetTitle"
                            Layout.fillWidth: true
                            text: root.summary.title ?? ""
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.text.bodyLarge.fontSize
                            font.weight: Font.Bold
                            color: Theme.scheme.onSurface
                        }
                        Text {
                            Layout.fillWidth: true
                            text: root.summary.subtitle ?? ""
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.text.bodySmall.fontSize
                            color: Theme.scheme.onSurfaceVariant
                        }
                    }
                }

                Repeater {
                    model: [
                        { name: "remove", label: "取消收藏", icon: "heart_broken" },
                        { name: "collect", label: "加到歌单", icon: "playlist_add" },
                        { name: "next", label: "下一首播放", icon: "skip_next" },
                        { name: "share", label: "分享", icon: "share" }
                    ]
                    FavoriteActionTile {
                        required property var modelData
                        objectName: "action_" + modelData.name
                        Layout.fillWidth: true
                        Layout.leftMargin: 12
                        Layout.rightMargin: 12
                        icon: modelData.icon
                        label: modelData.label
                        onTapped: {
                            switch (modelData.name) {
                            case "remove": root.run(id => root.bridge.removeItem(id)); break
                            case "collect": root.run(id => root.addToCollectionRequested(id)); break
                            case "next": root.run(id => root.bridge.playNextItem(id)); break
                            default: root.run(() => root.bridge.share())
                            }
                        }
                    }
                }
                Item { Layout.preferredHeight: 16 }
            }
        }
    }
}
