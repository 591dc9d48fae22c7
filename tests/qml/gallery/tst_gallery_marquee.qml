import QtQuick
import QtTest
import Varnette
import VarnetteTest
import VarnetteTest.Gallery

// The ping-pong marquee at rest and mid-slide, in the light and dark themes.
TestCase {
    id: testCase
    name: "GalleryMarquee"
    width: 420
    height: 150
    when: windowShown
    // A TestCase is hidden by default: the overlay must be shown to take clicks.
    visible: true

    Rectangle {
        id: page
        width: testCase.width
        height: testCase.height
        color: Theme.data.pageBackground

        Column {
            x: 16
            y: 16
            spacing: 14

            Rectangle {
                width: 260
                height: 32
                color: Theme.scheme.surfaceContainerHighest
                PingPongMarqueePlus {
                    id: fitting
                    anchors.fill: parent
                    text: "晴天"
                    color: Theme.scheme.onSurface
                }
            }

            Rectangle {
                width: 260
                height: 32
                color: Theme.scheme.surfaceContainerHighest
                PingPongMarqueePlus {
                    id: sliding
                    anchors.fill: parent
                    text: "【4K 修复】周杰伦 - 晴天 (Live) 演唱会完整版 · 珍藏"
                    speed: 80
                    pause: 400
                    color: Theme.scheme.onSurface
                }
            }

            Rectangle {
                width: 260
                height: 32
                color: "#333333"
                PingPongMarqueePlus {
                    id: defaultStyle
                    anchors.fill: parent
                    text: "默认样式：16 像素白色"
                }
            }
        }
    }

    function shoot(name) {
        const path = GalleryFixture.screenshotPath(name)
        if (path === "")
            return
        grabImage(page).save(path)
    }

    function restart(marquee) {
        const text = marquee.text
        marquee.text = ""
        marquee.text = text
    }

    function test_a_screenshots_at_rest_and_mid_slide() {
        const label = findChild(sliding, "marqueeLabel")
        for (const dark of [false, true]) {
            Theme.use("frostTeaWhite", dark)
            verify(TestFrames.waitForFrame(page))
            restart(sliding)
            compare(label.x, 0)
            shoot(dark ? "marquee_rest_dark" : "marquee_rest_light")
            tryVerify(() => label.x < -40, 3000, "sliding toward the end")
            shoot(dark ? "marquee_sliding_dark" : "marquee_sliding_light")
        }
        Theme.use("frostTeaWhite", false)
        verify(TestFrames.waitForFrame(page))
    }

    function test_fitting_text_stays_and_long_text_reaches_its_end() {
        const still = findChild(fitting, "marqueeLabel")
        const label = findChild(sliding, "marqueeLabel")
        restart(sliding)
        tryVerify(() => label.x < 0, 3000)
        // Its end reaches the box's right edge, no further.
        tryCompare(label, "x", sliding.width - label.implicitWidth, 8000)
        compare(still.x, 0)
        compare(defaultStyle.font.pixelSize, 16)
        compare(findChild(defaultStyle, "marqueeLabel").color, Qt.color("white"))
        compare(label.textFormat, Text.PlainText)
    }
}
