import QtQuick
import QtTest
import Varnette
import VarnetteTest
import VarnetteTest.Gallery
import VarnetteTest.Player

// The queue panel over the miniature desktop shell, the queue sheet, and the part selector as
// side panel and as sheet, over a real controller, in the light and dark themes.
TestCase {
    id: testCase
    name: "GalleryPlayerQueue"
    width: 960
    height: 640
    when: windowShown
    visible: true

    Rectangle {
        id: page
        width: testCase.width
        height: testCase.height
        color: Theme.data.pageBackground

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
                    text: Player.currentItem ? Player.currentItem.title : ""
                    color: Theme.scheme.onSurface
                    font: Theme.text.titleSmall.font
                    textFormat: Text.PlainText
                }
                Text {
                    text: Player.subtitle
                    color: Theme.scheme.onSurfaceVariant
                    font: Theme.text.bodySmall.font
                    textFormat: Text.PlainText
                }
            }
        }

        DesktopPlayerQueuePanel {
            id: queuePanel
        }
        DesktopPlayerPartSelectorPanel {
            id: partPanel
        }
        PlayerQueueSheet {
            id: queueSheet
        }
        PlayerPartSelectorSheet {
            id: partSheet
        }

        OverlayHost {
            id: host
        }
    }

    readonly property var songs: [
        { title: "晴天", author: "周杰伦", durationText: "04:29" },
        { title: "七里香", author: "周杰伦", durationText: "04:59" },
        { title: "【4K 现场】稻香 · 2023 嘉年华世界巡回演唱会 上海站完整版", author: "周杰伦官方频道",
          durationText: "03:43",
          parts: ["开场 · 稻香", "副歌合唱：全场一起唱", "安可返场（含观众互动与幕后花絮的加长剪辑版本）",
                  "谢幕", "彩蛋"] },
        { title: "夜曲", author: "周杰伦", durationText: "03:46" },
        { title: "平凡之路", author: "朴树", durationText: "05:01" },
        { title: "起风了", author: "买辣椒也用券", durationText: "05:25" },
        { title: "成都", author: "赵雷", durationText: "05:28" },
        { title: "光年之外", author: "G.E.M. 邓紫棋", durationText: "03:55" },
        { title: "后来", author: "刘若英", durationText: "05:41" },
        { title: "小幸运", author: "田馥甄", durationText: "04:25" },
        { title: "十年", author: "陈奕迅", durationText: "03:25" },
        { title: "孤勇者", author: "陈奕迅", durationText: "04:16" }
    ]

    function shoot(name) {
        verify(TestFrames.waitForStill(page), name)
        const path = GalleryFixture.screenshotPath(name)
        if (path === "")
            return
        grabImage(page).save(path)
    }

    function closePanel(panel) {
        panel.toggle()
        tryVerify(() => !DesktopSidePanels.isActive(panel.tag), 3000)
    }

    function test_a_screenshots_light_and_dark() {
        DesktopSidePanels.host = card
        PlayerFixture.setQueue(songs, 2)
        tryCompare(Player, "currentQueueIndex", 2)
        tryCompare(Player, "partCount", 5)
        for (const dark of [false, true]) {
            const suffix = dark ? "_dark" : "_light"
            Theme.use("frostTeaWhite", dark)
            verify(TestFrames.waitForStill(page))

            queuePanel.toggle()
            shoot("player_queue_panel" + suffix)
            closePanel(queuePanel)

            queueSheet.show()
            shoot("player_queue_sheet" + suffix)
            queueSheet.sheet.close()
            tryVerify(() => !queueSheet.opened)

            partPanel.toggle()
            shoot("player_part_selector_panel" + suffix)
            closePanel(partPanel)

            partSheet.show()
            shoot("player_part_selector_sheet" + suffix)
            partSheet.sheet.close()
            tryVerify(() => !partSheet.opened)
        }
        Theme.use("frostTeaWhite", false)
        verify(TestFrames.waitForStill(page))
    }
}
