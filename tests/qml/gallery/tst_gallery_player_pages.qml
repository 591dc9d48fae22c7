import QtQuick
import QtTest
import Varnette
import VarnetteTest
import VarnetteTest.Gallery
import VarnetteTest.Player

// The two player pages over a real controller, in the light and dark themes: the desktop page
// with two covers of different accent colours, the compact page at 800 by 700 with each of
// its three pages and the collection sheet open.
TestCase {
    id: testCase
    name: "GalleryPlayerPages"
    width: 1280
    height: 800
    when: windowShown
    visible: true

    readonly property var songs: [
        { title: "晴天", author: "周杰伦", durationText: "04:29", cover: "warm" },
        { title: "海底", author: "一支榴莲", durationText: "04:15", cover: "cool",
          parts: ["海底（原唱）", "海底（伴奏）"] }
    ]

    Item {
        id: stage
        width: testCase.width
        height: testCase.height
        OverlayHost { anchors.fill: parent; z: 10 }
    }

    Component {
        id: desktopPage
        DesktopPlayerPage { route: ({ extra: null }) }
    }
    Component {
        id: compactPage
        PlayerPage { route: ({ extra: null }) }
    }

    function shoot(item, name) {
        verify(TestFrames.waitForStill(item), name)
        const path = GalleryFixture.screenshotPath(name)
        if (path === "")
            return
        grabImage(item).save(path)
    }

    // Destroys the page and waits until the stage shows it no more.
    function remove(page) {
        const shown = stage.children.length
        page.destroy()
        tryVerify(() => stage.children.length === shown - 1, 3000)
        verify(TestFrames.waitForStill(stage))
    }

    function initTestCase() {
        GalleryFixture.installImageProvider(stage)
        PlayerFixture.attachScreens()
    }

    function test_a_desktop_page_with_two_covers() {
        for (const dark of [false, true]) {
            Theme.use("frostTeaWhite", dark)
            for (const index of [0, 1]) {
                PlayerFixture.setQueue(testCase.songs, index)
                const page = createTemporaryObject(desktopPage, stage,
                                                   { width: 1280, height: 800 })
                tryVerify(() => page.bridge.hasAccentColor, 3000, "the cover's colour arrives")
                shoot(stage, "player_desktop_" + testCase.songs[index].cover + (dark ? "_dark" : "_light"))
                remove(page)
            }
        }
        Theme.use("frostTeaWhite", false)
    }

    function test_b_compact_page_and_its_collection_sheet() {
        PlayerFixture.setQueue(testCase.songs, 0)
        for (const dark of [false, true]) {
            Theme.use("frostTeaWhite", dark)
            const page = createTemporaryObject(compactPage, stage, { width: 800, height: 700 })
            tryVerify(() => page.bridge.hasAccentColor, 3000)
            compare(page.currentIndex, 1, "it opens on the main page")
            verify(TestFrames.waitForStill(stage))
            const suffix = dark ? "_dark" : "_light"
            shoot(stage, "player_compact_main" + suffix)
            page.pager.setCurrentIndex(0)
            shoot(stage, "player_compact_meta" + suffix)
            page.pager.setCurrentIndex(2)
            shoot(stage, "player_compact_lyrics" + suffix)
            page.pager.setCurrentIndex(1)
            verify(TestFrames.waitForStill(stage))
            page.openCollectionSheet()
            tryVerify(() => page.collectionSheet.opened, 2000)
            shoot(stage, "player_compact_collection_sheet" + suffix)
            page.collectionSheet.sheet.close()
            verify(TestFrames.waitForStill(stage))
            remove(page)
        }
        Theme.use("frostTeaWhite", false)
    }
}
