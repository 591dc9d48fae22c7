import QtQuick
import QtTest
import Varnette
import VarnetteTest.Gallery

// The overlay in the light and dark themes: a toast, an open anchored pop-over with a menu
// card, and an open bottom sheet.
TestCase {
    id: testCase
    name: "GalleryOverlay"
    width: 640
    height: 480
    when: windowShown
    // A TestCase is hidden by default: the overlay must be shown to take clicks.
    visible: true

    property var chosen: undefined

    Rectangle {
        id: page
        width: testCase.width
        height: testCase.height
        color: Theme.data.pageBackground

        Text {
            x: 16
            y: 16
            text: "页面内容"
            color: Theme.scheme.onSurface
            font: Theme.text.bodyMedium.font
            textFormat: Text.PlainText
        }

        Rectangle {
            id: anchorButton
            x: 300
            y: 400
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
            contentComponent: Column {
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
                        width: testCase.width - 32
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

        OverlayHost {
            id: host
        }
    }

    function findByName(item, name) {
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = findByName(item.children[i], name)
            if (found)
                return found
        }
        return null
    }

    function shoot(name) {
        const path = GalleryFixture.screenshotPath(name)
        if (path === "")
            return
        grabImage(page).save(path)
    }

    function test_a_screenshots_light_and_dark() {
        const bubble = findByName(host, "toastBubble")
        for (const dark of [false, true]) {
            const suffix = dark ? "_dark" : "_light"
            Theme.use("frostTeaWhite", dark)
            wait(300)

            ToastUtil.show("已添加到“我的歌单”")
            tryCompare(bubble, "opacity", 1, 5000)
            shoot("overlay_toast" + suffix)
            tryCompare(bubble, "visible", false, 5000)

            popover.open()
            waitForRendering(page)
            shoot("overlay_popover" + suffix)
            popover.close()

            sheet.open()
            wait(400)
            shoot("overlay_sheet" + suffix)
            sheet.close()
            tryVerify(() => !sheet.opened)
        }
        Theme.use("frostTeaWhite", false)
        wait(300)
    }

    function test_menu_row_choice_closes_the_popover() {
        popover.open()
        const row = findByName(host, "menuRow")
        verify(row !== null, "the menu shows in the overlay")
        mouseClick(row)
        compare(testCase.chosen, "shuffle")
        verify(!popover.opened)
    }
}
