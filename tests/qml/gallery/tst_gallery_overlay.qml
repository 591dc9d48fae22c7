import Qt5Compat.GraphicalEffects
import QtQuick
import QtTest
import Varnette
import VarnetteTest
import VarnetteTest.Gallery

// The overlay in the light and dark themes: a toast, an open anchored pop-over with a menu
// card, an open bottom sheet, a side panel and a modal dialog of the dialog layer, and a
// sheet over the content card only.
TestCase {
    id: testCase
    name: "GalleryOverlay"
    width: 960
    height: 600
    when: windowShown
    // A TestCase is hidden by default: the overlay must be shown to take clicks.
    visible: true

    property var chosen: undefined

    Rectangle {
        id: page
        width: testCase.width
        height: testCase.height
        color: Theme.data.pageBackground

        // A desktop shell in miniature: the sidebar, the content card and the player bar.
        Column {
            x: 20
            y: 24
            spacing: 14
            Repeater {
                model: ["首页", "搜索", "我的歌单", "设置"]
                Text {
                    required property string modelData
                    required property int index
                    text: modelData
                    color: index === 0 ? Theme.scheme.primary : Theme.scheme.onSurfaceVariant
                    font: Theme.text.titleSmall.font
                    textFormat: Text.PlainText
                }
            }
        }

        Rectangle {
            id: card
            x: 160
            y: 12
            width: parent.width - x - 12
            height: parent.height - y - playerBar.height - 8
            radius: 8
            color: Theme.scheme.surfaceContainerLow

            Column {
                x: 24
                y: 20
                spacing: 12
                Text {
                    text: "每日推荐"
                    color: Theme.scheme.onSurface
                    font: Theme.text.titleLarge.font
                    textFormat: Text.PlainText
                }
                Repeater {
                    model: ["晴天 · 周杰伦", "七里香 · 周杰伦", "稻香 · 周杰伦", "夜曲 · 周杰伦"]
                    Text {
                        required property string modelData
                        text: modelData
                        color: Theme.scheme.onSurfaceVariant
                        font: Theme.text.bodyMedium.font
                        textFormat: Text.PlainText
                    }
                }
            }

            // A sheet opened on the card's page covers the card, not the bars.
            SheetArea {
                anchors.fill: parent

                BottomSheet {
                    id: areaSheet
                    contentComponent: sheetRows
                }
            }
        }

        Item {
            id: playerBar
            anchors.bottom: parent.bottom
            width: parent.width
            height: 72

            Rectangle {
                x: 20
                anchors.verticalCenter: parent.verticalCenter
                width: 44
                height: 44
                radius: 6
                color: Theme.scheme.primaryContainer
            }
            Column {
                x: 76
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Text {
                    text: "晴天"
                    color: Theme.scheme.onSurface
                    font: Theme.text.titleSmall.font
                    textFormat: Text.PlainText
                }
                Text {
                    text: "周杰伦"
                    color: Theme.scheme.onSurfaceVariant
                    font: Theme.text.bodySmall.font
                    textFormat: Text.PlainText
                }
            }
            Rectangle {
                anchors.centerIn: parent
                width: 320
                height: 4
                radius: 2
                color: Theme.scheme.surfaceContainerHighest
                Rectangle {
                    width: parent.width * 0.35
                    height: parent.height
                    radius: 2
                    color: Theme.scheme.primary
                }
            }
        }

        Rectangle {
            id: anchorButton
            x: page.width - 60
            y: page.height - 51
            width: 30
            height: 30
            radius: 15
            color: Theme.scheme.primaryContainer

            AnchoredPopover {
                id: popover
                // As start-up sets it: no entry animation.
                animated: false
                contentComponent: CommonAttachPanel {
                    panelWidth: 142
                    bodyHeight: 3 * 44 + 2
                    totalHeight: bodyHeight + 12
                    contentComponent: CommonAttachMenu {
                        width: 142
                        items: [
                            { value: "shuffle", label: "随机播放", icon: "shuffle", selected: false },
                            { value: "sequence", label: "顺序播放", icon: "repeat", selected: true },
                            { value: "single", label: "单曲循环", icon: "repeat_one", selected: false }
                        ]
                        action: value => testCase.chosen = value
                    }
                }
            }
        }

        BottomSheet {
            id: sheet
            initialFraction: 0.72
            minFraction: 0.4
            maxFraction: 0.92
            contentComponent: sheetRows
        }

        OverlayHost {
            id: host
        }
    }

    Component {
        id: sheetRows
        Column {
            spacing: 10
            padding: 16
            Text {
                text: "播放队列"
                color: Theme.scheme.onSurface
                font: Theme.text.titleMedium.font
                textFormat: Text.PlainText
            }
            Repeater {
                model: ["晴天", "七里香", "稻香"]
                Rectangle {
                    required property string modelData
                    required property int index
                    width: parent.width - 32
                    height: 48
                    radius: 12
                    color: index === 0 ? Theme.scheme.primaryContainer : Theme.scheme.surfaceContainerHighest
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        x: 12
                        text: (parent.index + 1) + "  " + parent.modelData
                        color: Theme.scheme.onSurface
                        font: Theme.text.bodyMedium.font
                        textFormat: Text.PlainText
                    }
                }
            }
        }
    }

    Component {
        id: sidePanel
        Item {
            width: 360
            height: card.height

            Rectangle {
                id: panelFace
                anchors.fill: parent
                radius: 8
                color: Theme.scheme.surface
                layer.enabled: true
                layer.effect: DropShadow {
                    horizontalOffset: -10
                    radius: 28
                    samples: 57
                    color: ComponentRules.withOpacity(Theme.scheme.shadow, 0.18)
                }
            }
            Rectangle {
                width: 1
                height: parent.height - 16
                y: 8
                color: ComponentRules.withOpacity(Theme.scheme.outlineVariant, 0.55)
            }
            Column {
                x: 20
                y: 18
                spacing: 8
                Text {
                    text: "播放队列 · 4 首"
                    color: Theme.scheme.onSurface
                    font: Theme.text.titleMedium.font
                    textFormat: Text.PlainText
                }
                Repeater {
                    model: ["晴天", "七里香", "稻香", "夜曲"]
                    Rectangle {
                        required property string modelData
                        required property int index
                        width: 320
                        height: 48
                        radius: 8
                        color: index === 0 ? Theme.scheme.secondaryContainer : "transparent"
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            x: 12
                            text: parent.modelData + " · 周杰伦"
                            color: parent.index === 0 ? Theme.scheme.onSecondaryContainer : Theme.scheme.onSurface
                            font: Theme.text.bodyMedium.font
                            textFormat: Text.PlainText
                        }
                    }
                }
            }
        }
    }

    Component {
        id: modalDialog
        Rectangle {
            width: 340
            height: 188
            radius: 24
            color: Theme.scheme.surfaceContainerHigh

            Column {
                x: 24
                y: 24
                width: parent.width - 48
                spacing: 14
                Text {
                    text: "删除歌单"
                    color: Theme.scheme.onSurface
                    font: Theme.text.headlineSmall.font
                    textFormat: Text.PlainText
                }
                Text {
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: "确认删除“深夜循环”？删除后无法恢复。"
                    color: Theme.scheme.onSurfaceVariant
                    font: Theme.text.bodyMedium.font
                    textFormat: Text.PlainText
                }
            }
            Row {
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 20
                spacing: 8
                Repeater {
                    model: ["取消", "删除"]
                    Rectangle {
                        required property string modelData
                        required property int index
                        width: 72
                        height: 40
                        radius: 20
                        color: index === 1 ? Theme.scheme.error : "transparent"
                        Text {
                            anchors.centerIn: parent
                            text: parent.modelData
                            color: parent.index === 1 ? Theme.scheme.onError : Theme.scheme.primary
                            font: Theme.text.labelLarge.font
                            textFormat: Text.PlainText
                        }
                    }
                }
            }
        }
    }

    function shoot(name) {
        verify(TestFrames.waitForStill(page), name)
        const path = GalleryFixture.screenshotPath(name)
        if (path === "")
            return
        grabImage(page).save(path)
    }

    function test_a_screenshots_light_and_dark() {
        const bubble = findChild(host, "toastBubble")
        for (const dark of [false, true]) {
            const suffix = dark ? "_dark" : "_light"
            Theme.use("frostTeaWhite", dark)
            verify(TestFrames.waitForStill(page))

            ToastUtil.show("已添加到“我的歌单”")
            tryCompare(bubble, "opacity", 1, 5000)
            shoot("overlay_toast" + suffix)
            tryCompare(bubble, "visible", false, 5000)

            popover.open()
            verify(TestFrames.waitForFrame(page))
            shoot("overlay_popover" + suffix)
            popover.close()

            sheet.open()
            shoot("overlay_sheet" + suffix)
            sheet.close()
            tryVerify(() => !sheet.opened)

            areaSheet.open()
            tryCompare(areaSheet, "revealed", 1, 2000)
            verify(TestFrames.waitForFrame(page))
            shoot("overlay_sheet_area" + suffix)
            areaSheet.close()
            tryVerify(() => !areaSheet.opened)

            OverlayDialogs.open("gallery_panel", sidePanel, {
                alignment: Qt.AlignTop | Qt.AlignRight,
                padding: { top: card.y, right: page.width - card.x - card.width },
                backdropColor: "transparent",
                blocksClicks: false,
                entryOffset: Qt.point(1, 0),
                fades: false,
                entryDuration: 180,
                exitDuration: 180
            })
            shoot("overlay_side_panel" + suffix)
            OverlayDialogs.close("gallery_panel")
            tryVerify(() => !OverlayDialogs.holds("gallery_panel"))

            OverlayDialogs.open("gallery_modal", modalDialog, {})
            shoot("overlay_dialog" + suffix)
            OverlayDialogs.close("gallery_modal")
            verify(TestFrames.waitForStill(page))
        }
        Theme.use("frostTeaWhite", false)
        verify(TestFrames.waitForStill(page))
    }

    function test_menu_row_choice_closes_the_popover() {
        popover.open()
        const row = findChild(host, "menuRow")
        verify(row !== null, "the menu shows in the overlay")
        mouseClick(row)
        compare(testCase.chosen, "shuffle")
        verify(!popover.opened)
    }
}
