import QtQuick
import QtTest
import Varnette
import VarnetteTest
import VarnetteTest.Library

// The home page over the real ranking controller and the fake site: the placeholders while the
// ranking loads, the pager (arrows only on hover, wrapping at both ends), a tap plays the whole
// ranking from that item, a pull-down reloads it, its failure and its empty answer; recent
// playback shows only when there is some.
TestCase {
    id: testCase
    name: "HomePage"
    width: 1000
    height: 720
    when: windowShown
    visible: true

    Loader {
        id: loader
        anchors.fill: parent
        active: false
        sourceComponent: HomePage { route: ({}) }
    }

    function tiles(item) {
        const found = []
        const walk = node => {
            if (node.objectName === "rankingTile" && node.visible)
                found.push(node)
            for (let i = 0; i < node.children.length; ++i)
                walk(node.children[i])
        }
        walk(item)
        return found
    }

    function open() {
        if (loader.item)
            LibraryFixture.noteRankingController()
        loader.active = false
        // The ranking controller goes once nothing follows it: the new page loads anew.
        tryVerify(() => LibraryFixture.rankingControllerGone())
        loader.active = true
        return loader.item
    }

    function pull(page) {
        const list = findChild(page, "homeList")
        mouseDrag(list, list.width / 2, 40, 0, 260, Qt.LeftButton, Qt.NoModifier, 30)
    }

    function initTestCase() {
        LibraryFixture.start()
    }

    function test_1_loading_then_pager_with_hover_arrows_and_taps() {
        LibraryFixture.setRanking(12, 400)
        const page = open()
        compare(findChild(page, "recentPlayback").visible, false, "no recent playback, no section")
        tryVerify(() => findChild(page, "rankingLoading").visible)
        tryVerify(() => findChild(page, "rankingPager") !== null, 5000)
        const pager = findChild(page, "rankingPager")
        const pagesView = findChild(pager, "rankingPages")
        compare(pagesView.count, 2)
        compare(TestAccessibility.unusableControls(page), [], "a screen reader finds every tile")

        const next = findChild(pager, "rankingNext")
        mouseMove(page, 5, 5)
        tryCompare(next, "opacity", 0)
        compare(next.enabled, false, "invisible arrows take no input")
        // The pointer comes over the pager: the arrows fade in, through values between.
        const seen = []
        const follow = () => seen.push(next.opacity)
        next.opacityChanged.connect(follow)
        let step = 0
        tryVerify(() => { mouseMove(pager, pager.width / 2 + (step++ % 2), 20); return pager.hovered })
        tryCompare(next, "opacity", 1, 1000)
        next.opacityChanged.disconnect(follow)
        verify(seen.some(value => value > 0 && value < 1), "faded, not shown at once: " + seen)
        verify(seen.every((value, i) => i === 0 || value >= seen[i - 1]), "rose only: " + seen)

        mouseClick(next)
        tryCompare(pager, "currentPage", 1)
        mouseClick(next)
        tryCompare(pager, "currentPage", 0, 2000, "next from the last page wraps to the first")
        mouseClick(findChild(pager, "rankingPrevious"))
        tryCompare(pager, "currentPage", 1, 2000, "previous from the first wraps to the last")
        tryVerify(() => Math.abs(pagesView.contentX - pagesView.width) < 0.5, 2000, "slid in")

        // The second column's third row of the second page: list index 11.
        const shown = tiles(pagesView).filter(tile => tile.rankIndex === 11)
        compare(shown.length, 1)
        mouseClick(shown[0])
        tryVerify(() => LibraryFixture.queueIndex() === 11)
        compare(LibraryFixture.queueTitles().length, 12)
        compare(LibraryFixture.queueSource(), "近期音乐榜")
    }

    function test_2_a_pull_down_reloads_and_shows_failure_and_empty() {
        LibraryFixture.setRanking(7)
        const page = open()
        tryVerify(() => findChild(page, "rankingPager") !== null, 5000)
        const before = LibraryFixture.rankingRequests()

        LibraryFixture.setRanking(0, 300)
        pull(page)
        tryVerify(() => findChild(page, "rankingLoading").visible)
        tryVerify(() => findChild(page, "rankingEmpty").visible, 5000)
        compare(LibraryFixture.rankingRequests(), before + 1)

        LibraryFixture.setRanking(0, 0, "服务暂不可用")
        pull(page)
        tryVerify(() => findChild(page, "rankingError").visible, 5000)
        compare(findChild(page, "rankingErrorText").text, "服务暂不可用")
    }

    function test_3_recent_playback_shows_its_tiles() {
        LibraryFixture.seedRecent(["晴天", "夜曲", "起风了"])
        LibraryFixture.setRanking(4)
        const page = open()
        tryVerify(() => findChild(page, "recentPlayback").visible)
        tryCompare(findChild(page, "recentTiles"), "count", 3)
        tryVerify(() => findChild(page, "rankingPager") !== null, 5000)
        compare(findChild(findChild(page, "rankingPager"), "rankingNext"), null,
                "one page, no arrows")
    }
}
