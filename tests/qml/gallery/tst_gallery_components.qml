import QtQuick
import QtQuick.Controls
import QtTest
import Varnette
import VarnetteTest
import VarnetteTest.Gallery

// Every shared component in the light and dark themes, saved as screenshots, with checks of
// what the eye cannot judge.
TestCase {
    id: testCase
    name: "GalleryComponents"
    width: 760
    height: 560
    when: windowShown
    // A TestCase is hidden unless told otherwise.
    visible: true

    property int taps: 0
    property var chosen: undefined

    Rectangle {
        id: page
        width: testCase.width
        height: testCase.height
        color: Theme.data.pageBackground

        Column {
            x: 16
            y: 16
            spacing: 14

            Row {
                spacing: 12
                Text { text: "栏按钮"; width: 90; color: Theme.scheme.onSurface; font: Theme.text.bodyMedium.font; textFormat: Text.PlainText }
                BarIconButton { id: plainBar; icon: "skip_previous"; action: () => testCase.taps++; tooltip: "上一首" }
                BarIconButton { id: selectedBar; icon: "repeat_one"; selected: true; action: () => {} }
                BarIconButton { id: orangeBar; icon: "shuffle"; selected: true; selectedColor: "#FF8A3D"; action: () => {} }
                BarIconButton { id: disabledBar; icon: "skip_next" }
                BarIconButton { icon: 57344; action: () => {} }
                BarIconButton { icon: 57345; action: () => {} }
                BarIconButton { icon: 57346; action: () => {} }
            }

            Row {
                spacing: 12
                Text { text: "角标按钮"; width: 90; color: Theme.scheme.onSurface; font: Theme.text.bodyMedium.font; textFormat: Text.PlainText }
                BadgedIconButton { id: badgeOne; icon: 57345; badgedIcon: 57345; badgeText: "7"; action: () => {} }
                BadgedIconButton { id: badgeThree; icon: 57345; badgedIcon: 57345; badgeText: "abc"; action: () => {} }
                BadgedIconButton { id: badgeMany; icon: 57345; badgedIcon: 57345; badgeText: "999+"; action: () => {} }
                BadgedIconButton { id: badgeDisabled; icon: "chat_bubble_outline"; badgedIcon: 57345; badgeText: "12" }
                BadgedIconButton { icon: "chat_bubble_outline"; action: () => {} }
            }

            Row {
                spacing: 12
                Text { text: "缓存图片"; width: 90; color: Theme.scheme.onSurface; font: Theme.text.bodyMedium.font; textFormat: Text.PlainText }
                CommonCachedImage { id: blankImage; width: 64; height: 64; address: "   "; cornerRadius: 8; fallbackIcon: "image" }
                CommonCachedImage { id: refusedImage; width: 64; height: 64; fallbackIcon: "music_note"; fallbackBackground: Theme.scheme.primaryContainer; fallbackIconColor: Theme.scheme.onPrimaryContainer }
                CommonCachedAvatar { size: 48; address: ""; fallbackIcon: "person"; backgroundColor: Theme.scheme.surfaceContainerHigh; fallbackIconColor: Theme.scheme.onSurfaceVariant }
                CommonCachedAvatar { radius: 20; address: undefined; fallbackIcon: 57344 }
            }

            Row {
                spacing: 12
                Text { text: "搜索栏"; width: 90; color: Theme.scheme.onSurface; font: Theme.text.bodyMedium.font; textFormat: Text.PlainText }
                CommonSearchBar { width: 280; hintText: "搜索歌曲、UP 主或收藏夹"; action: () => testCase.taps++ }
                CommonSearchBar { width: 120; hintText: "" }
            }

            Row {
                spacing: 24
                Text { text: "弹出面板"; width: 90; color: Theme.scheme.onSurface; font: Theme.text.bodyMedium.font; textFormat: Text.PlainText }
                CommonAttachPanel {
                    panelWidth: 72
                    totalHeight: 190
                    bodyHeight: 178
                    contentComponent: Item {
                        Text { anchors.centerIn: parent; text: "音量"; color: Theme.scheme.onSurface; font: Theme.text.bodyMedium.font; textFormat: Text.PlainText }
                    }
                }
                CommonAttachPanel {
                    id: menuPanel
                    panelWidth: 142
                    bodyHeight: 3 * 44 + 2
                    totalHeight: bodyHeight + 12
                    contentComponent: CommonAttachMenu {
                        id: menu
                        width: 142
                        items: [
                            { value: "loop", label: "列表循环", icon: "repeat", selected: true },
                            { value: "one", label: "单曲循环", icon: "repeat_one", selected: false },
                            { value: "shuffle", label: "随机播放（很长的名字会被截断）", icon: "shuffle", selected: false }
                        ]
                        action: value => testCase.chosen = value
                    }
                }
                Column {
                    spacing: 8
                    CommonAttachButton {
                        id: attachButton
                        icon: "volume_up"
                        tooltip: "音量"
                        popoverComponent: Text { text: "弹出内容"; textFormat: Text.PlainText }
                    }
                    CommonAttachButton {
                        id: disabledAttach
                        enabled: false
                        icon: "high_quality"
                        popoverComponent: Text { text: "不应出现"; textFormat: Text.PlainText }
                    }
                    BottomPageSpacer { id: spacer; type: "overlay" }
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
        for (const dark of [false, true]) {
            Theme.use("frostTeaWhite", dark)
            compare(Theme.dark, dark)
            verify(TestFrames.waitForStill(page))
            compare(Theme.scheme.surface, Theme.data.colorScheme.surface)
            shoot(dark ? "components_dark" : "components_light")
        }
        Theme.use("frostTeaWhite", false)
        verify(TestFrames.waitForStill(page))
    }

    function test_disabled_bar_button_is_faded_on_surface() {
        const c = disabledBar.iconColor
        const s = Theme.scheme.onSurface
        fuzzyCompare(c.a, 0.28 * s.a, 0.01)
        fuzzyCompare(c.r, s.r, 0.01)
        mouseMove(disabledBar, 15, 15)
        fuzzyCompare(disabledBar.iconColor.a, 0.28 * s.a, 0.01)
        mouseClick(disabledBar)
        compare(testCase.taps, 0)
    }

    function test_selected_keeps_its_colour_when_hovered() {
        mouseMove(orangeBar, 15, 15)
        tryVerify(() => orangeBar.hovered)
        compare(orangeBar.iconColor, Qt.color("#FF8A3D"))
        mouseMove(plainBar, 15, 15)
        tryVerify(() => plainBar.hovered)
        compare(plainBar.iconColor, Theme.scheme.primary)
        mouseClick(plainBar)
        compare(testCase.taps, 1)
    }

    function test_attach_button_hovers_with_its_tooltip_and_opens_on_release() {
        mouseMove(attachButton, 15, 15)
        tryVerify(() => attachButton.hovered)
        tryVerify(() => attachButton.toolTip.visible, 3000)
        mouseClick(attachButton)
        tryVerify(() => attachButton.popover.opened)
        tryVerify(() => !attachButton.toolTip.visible)
        attachButton.popover.close()
        tryVerify(() => !attachButton.popover.opened)
        mouseMove(disabledAttach, 15, 15)
        verify(!disabledAttach.hovered)
    }

    function test_badges_sit_by_text_length() {
        const cases = [[badgeOne, 2], [badgeThree, -4], [badgeMany, -9]]
        for (const [button, dx] of cases) {
            verify(button.badge.visible)
            compare(button.width - (button.badge.x + button.badge.width), dx)
            compare(button.badge.y, 4)
            verify(button.badge.width >= 18)
        }
        verify(!badgeDisabled.badge.visible, "a disabled button shows no badge")
    }

    function test_blank_and_refused_addresses_show_the_error_look() {
        compare(blankImage.source, "")
        compare(blankImage.image.status, Image.Null)
        verify(blankImage.failed)
        // The provider refuses a local file itself, with no request, and hands over no picture:
        // the error look, and no QML warning (the run fails on one).
        GalleryFixture.installImageProvider(refusedImage)
        refusedImage.address = "file:///etc/hostname"
        tryVerify(() => refusedImage.failed, 3000)
        compare(refusedImage.image.status, Image.Ready)
        verify(!refusedImage.loading)
        verify(findChild(refusedImage, "imageLook").active)
    }

    function test_a_rounded_image_draws_no_layer() {
        // The picture comes rounded from the cache and the built-in look rounds itself.
        for (let i = 0; i < blankImage.children.length; ++i)
            verify(!blankImage.children[i].layer.enabled, "a layer in a rounded image")
        compare(findChild(blankImage, "imageLook").item.radius, 8)
    }

    Component {
        id: roundedPair
        Rectangle {
            width: 260
            height: 60
            color: Theme.data.pageBackground
            property alias solid: solid
            Rectangle { width: 120; height: 60; radius: 12; color: Theme.scheme.surfaceContainerLow }
            SolidRoundedRectangle { id: solid; x: 140; width: 120; height: 60; radius: 12; color: Theme.scheme.surfaceContainerLow }
        }
    }

    function test_a_solid_rounded_rectangle_looks_like_a_rounded_one() {
        const pair = createTemporaryObject(roundedPair, page)
        verify(pair.solid.solid)
        verify(TestFrames.waitForFrame(pair))
        const picture = grabImage(pair)
        // Corners, the arcs' edges, the straight edges and the middle, pixel by pixel.
        const points = [[0, 0], [1, 1], [2, 2], [3, 3], [4, 1], [1, 4], [8, 1], [119, 59],
                        [116, 58], [60, 0], [0, 30], [60, 30], [11, 11], [118, 2]]
        for (const [x, y] of points) {
            const plain = picture.pixel(x, y)
            const solid = picture.pixel(x + 140, y)
            for (const part of ["r", "g", "b"])
                verify(Math.abs(plain[part] - solid[part]) <= 0.05,
                       `at ${x},${y}: ${plain} against ${solid}`)
        }
        // A colour that is not opaque is drawn as one rectangle, never blended twice.
        pair.solid.color = ComponentRules.withOpacity(Theme.scheme.primary, 0.12)
        verify(!pair.solid.solid)
    }

    function test_menu_row_tap_hands_over_the_value() {
        const rows = TestItems.findAll(menuPanel, "menuRow")
        verify(rows.length === 3, "rows: " + rows.length)
        mouseClick(rows[0])
        compare(testCase.chosen, "loop")
    }

    function test_attach_button_opens_its_popover_only_when_enabled() {
        mouseClick(disabledAttach)
        verify(TestFrames.waitForFrame(disabledAttach))
        verify(!disabledAttach.popover.opened)
        mouseClick(attachButton)
        tryVerify(() => attachButton.popover.opened)
        Popovers.closeTopmost()
        tryVerify(() => !attachButton.popover.opened)
    }

    function test_spacer_clears_the_narrow_chrome() {
        // The test window is narrower than the desktop layout.
        compare(spacer.implicitHeight, 92)
    }
}
