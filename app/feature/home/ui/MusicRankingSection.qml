import QtQuick
import QtQuick.Layouts
import Varnette

// "近期音乐区热榜": placeholders while loading, the failure, "暂无热榜内容", or the pager of
// six items a page with arrows that show while the pointer is over it. A tap plays the
// whole ranking from that item.
ColumnLayout {
    id: root

    readonly property alias bridge: ranking

    spacing: 20

    MusicRankingBridge { id: ranking }

    Text {
        text: "近期音乐区热榜"
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: Theme.text.headlineSmall.fontSize
        font.weight: Font.Black
        color: Theme.scheme.onSurface
    }

    MusicRankingPlaceholder {
        Layout.fillWidth: true
        visible: ranking.view === "loading"
    }

    Column {
        objectName: "rankingError"
        Layout.fillWidth: true
        visible: ranking.view === "error"
        spacing: 8
        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "signal_wifi_off"
            size: 34
            color: Theme.scheme.onSurfaceVariant
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "热榜加载失败"
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.text.titleSmall.fontSize
            font.weight: Font.Bold
            color: Theme.scheme.onSurface
        }
        Text {
            objectName: "rankingErrorText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            text: ranking.errorMessage
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.text.bodyMedium.fontSize
            color: Theme.scheme.onSurfaceVariant
        }
    }

    Text {
        objectName: "rankingEmpty"
        Layout.fillWidth: true
        visible: ranking.view === "empty"
        horizontalAlignment: Text.AlignHCenter
        text: "暂无热榜内容"
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: Theme.text.bodyMedium.fontSize
        color: Theme.scheme.onSurfaceVariant
    }

    // Made anew each time the pager shows, so it starts at the first page.
    Loader {
        Layout.fillWidth: true
        Layout.preferredHeight: 202
        active: ranking.view === "pager"
        visible: active
        sourceComponent: pagerComponent
    }

    Component {
        id: pagerComponent

        Item {
            id: pager
            objectName: "rankingPager"
            readonly property int currentPage: pages.currentIndex
            readonly property bool hovered: pagerHover.hovered

            function goNext() { animateTo(ranking.nextPage(pages.currentIndex)) }
            function goPrevious() { animateTo(ranking.previousPage(pages.currentIndex)) }
            function animateTo(page) {
                slide.stop()
                slide.to = page * pages.width
                slide.start()
            }

            HoverHandler { id: pagerHover }

            ListView {
                id: pages
                objectName: "rankingPages"
                anchors.fill: parent
                orientation: ListView.Horizontal
                snapMode: ListView.SnapOneItem
                highlightRangeMode: ListView.StrictlyEnforceRange
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                model: ranking.pageCount

                delegate: Item {
                    id: pageItem
                    required property int index
                    width: pages.width
                    height: pages.height

                    RowLayout {
                        anchors.fill: parent
                        // Room for the arrows at both edges, so they never cover a cover.
                        anchors.leftMargin: ranking.pageCount > 1 ? 40 : 0
                        anchors.rightMargin: ranking.pageCount > 1 ? 40 : 0
                        spacing: 30
                        Repeater {
                            model: 2
                            ColumnLayout {
                                id: column
                                required property int index
                                readonly property int columnIndex: index
                                Layout.fillWidth: true
                                Layout.preferredWidth: 1
                                Layout.alignment: Qt.AlignTop
                                spacing: 14
                                Repeater {
                                    model: ranking.rowsInColumn(pageItem.index, column.columnIndex)
                                    MusicRankingTile {
                                        required property int index
                                        Layout.fillWidth: true
                                        rankIndex: ranking.itemIndex(pageItem.index,
                                                                     column.columnIndex, index)
                                        item: ranking.items[rankIndex]
                                        onTapped: i => ranking.playAt(i)
                                    }
                                }
                            }
                        }
                    }
                }
            }

            NumberAnimation {
                id: slide
                target: pages
                property: "contentX"
                duration: 260
                easing.type: Easing.OutCubic
            }

            Repeater {
                model: ranking.pageCount > 1 ? [0, 1] : []
                BarIconButton {
                    required property int modelData
                    objectName: modelData === 0 ? "rankingPrevious" : "rankingNext"
                    anchors.verticalCenter: parent.verticalCenter
                    x: modelData === 0 ? 0 : pager.width - width
                    width: 34
                    height: 72
                    icon: modelData === 0 ? "chevron_left" : "chevron_right"
                    iconSize: 34
                    accessibleName: modelData === 0 ? "上一页" : "下一页"
                    opacity: pager.hovered ? 1 : 0
                    enabled: pager.hovered
                    Behavior on opacity { NumberAnimation { duration: 150 } }
                    action: () => modelData === 0 ? pager.goPrevious() : pager.goNext()
                }
            }
        }
    }
}
