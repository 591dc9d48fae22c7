import QtQuick
import QtQuick.Window
import QtTest
import Varnette
import VarnetteTest
import VarnetteTest.Gallery
import VarnetteTest.Library

// The search page over the fake site in the light and dark themes: the desktop layout's hits
// with the keyword marked, the empty and error sections; the narrow layout's history and its
// suggestions open.
TestCase {
    id: testCase
    name: "GalleryLibrarySearch"
    width: 1100
    height: 720
    when: windowShown
    visible: true

    Loader {
        id: desktopPage
        anchors.fill: parent
        active: false
        sourceComponent: SearchPage { route: ({ queryParameters: ({}) }) }
    }

    Window {
        id: narrowWindow
        width: 420
        height: 760
        visible: true

        Loader {
            id: narrowPage
            anchors.fill: parent
            active: false
            sourceComponent: SearchPage { route: ({ queryParameters: ({}) }) }
        }
    }

    function shoot(item, name) {
        verify(TestFrames.waitForStill(item), name)
        const path = GalleryFixture.screenshotPath(name)
        if (path === "")
            return
        grabImage(item).save(path)
    }

    function field() { return findChild(narrowPage.item, "searchField") }

    function type(text) {
        field().text = text
        field().textEdited()
    }

    function test_a_screenshots_light_and_dark() {
        LibraryFixture.start()
        LibraryFixture.storeHistory(["周杰伦", "夏日", "起风了 钢琴版", "city pop", "陈奕迅 十年"])
        narrowPage.active = true
        desktopPage.active = true
        tryVerify(() => narrowPage.item !== null && desktopPage.item !== null)
        const desktopList = findChild(desktopPage.item, "searchResults")
        const desktopState = findChild(desktopPage.item, "stateTitle")
        for (const dark of [false, true]) {
            const suffix = dark ? "_dark" : "_light"
            Theme.use("frostTeaWhite", dark)
            const clear = findChild(narrowPage.item, "clearQueryButton")
            if (clear.visible)
                clear.action()
            shoot(narrowPage.item, "search_narrow_history" + suffix)

            type("夏日")
            tryVerify(() => findChild(narrowPage.item, "suggestionOverlay").visible)
            shoot(narrowPage.item, "search_narrow_suggestions" + suffix)

            field().accepted()
            tryCompare(desktopList, "count", 20)
            shoot(desktopPage.item, "search_results" + suffix)
            shoot(narrowPage.item, "search_narrow_results" + suffix)

            type("无结果")
            field().accepted()
            tryCompare(desktopState, "text", "没有找到相关视频")
            shoot(desktopPage.item, "search_empty" + suffix)

            type("坏词")
            field().accepted()
            tryCompare(desktopState, "text", "搜索失败")
            shoot(desktopPage.item, "search_error" + suffix)
        }
        Theme.use("frostTeaWhite", false)
        verify(TestFrames.waitForStill(desktopPage.item))
    }
}
