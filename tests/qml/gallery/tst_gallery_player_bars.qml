import QtQuick
import QtTest
import Varnette
import VarnetteTest
import VarnetteTest.Gallery
import VarnetteTest.Player

// The desktop player bar and the two mini-player looks over a real controller, in the light
// and dark themes.
TestCase {
    id: testCase
    name: "GalleryPlayerBars"
    width: 1000
    height: 360
    when: windowShown
    visible: true

    Rectangle {
        id: page
        width: testCase.width
        height: testCase.height
        color: Theme.data.pageBackground

        // Built once the player runs: the bars attach to its container when they are made.
        Loader {
            id: bars
            anchors.fill: parent
            active: false
            sourceComponent: Item {
                DesktopPlayerBar {
                    x: 12
                    y: 12
                    width: parent.width - 24
                    height: 76
                }

                // A colourful page for the glass to show through.
                Item {
                    id: backdrop
                    x: 0
                    y: 110
                    width: parent.width
                    height: 250
                    Rectangle {
                        anchors.fill: parent
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: "#F29E6B" }
                            GradientStop { position: 1; color: "#5B6EC9" }
                        }
                    }
                    Text {
                        x: 520
                        y: 40
                        text: "每日推荐 · 晴天 · 七里香"
                        font: Theme.text.headlineSmall.font
                        color: "white"
                    }
                }
                MiniPlayerBar {
                    x: 0
                    y: 130
                    width: 480
                    bottomPadding: 0
                }
                MiniPlayerGlassBar {
                    x: 500
                    y: 130
                    width: 480
                    bottomPadding: 0
                    backdrop: backdrop
                }
            }
        }
    }

    readonly property var songs: [
        { title: "晴天 (Live) - 一段足够长的标题让它在播放条里来回滚动", author: "周杰伦",
          durationText: "04:29", parts: ["晴天", "七里香"] },
        { title: "七里香", author: "周杰伦", durationText: "04:59" }
    ]

    function shoot(name) {
        verify(TestFrames.waitForStill(page), name)
        const path = GalleryFixture.screenshotPath(name)
        if (path === "")
            return
        grabImage(page).save(path)
    }

    function test_b_both_mini_players_cards_are_opaque_in_both_themes() {
        PlayerFixture.setQueue(songs, 0)
        tryCompare(Player, "currentQueueIndex", 0)
        bars.active = true
        for (const look of ["MiniPlayerBar", "MiniPlayerGlassBar"]) {
            const card = findChild(findChild(bars.item, look), "miniPlayerCard")
            verify(card !== null, look)
            for (const dark of [false, true]) {
                Theme.use("frostTeaWhite", dark)
                compare(card.color.a, 1, look + (dark ? " dark" : " light"))
            }
        }
        Theme.use("frostTeaWhite", false)
        bars.active = false
    }

    function test_a_screenshots_light_and_dark() {
        PlayerFixture.setQueue(songs, 0)
        tryCompare(Player, "currentQueueIndex", 0)
        bars.active = true
        const bar = findChild(bars.item, "DesktopPlayerBar")
        tryCompare(bar.model, "hasItem", true)
        verify(bar.model.canSelectPart, "two parts to choose from")
        for (const dark of [false, true]) {
            Theme.use("frostTeaWhite", dark)
            shoot("player_bars" + (dark ? "_dark" : "_light"))
        }
        Theme.use("frostTeaWhite", false)
        verify(TestFrames.waitForStill(page))
        bars.active = false
    }
}
