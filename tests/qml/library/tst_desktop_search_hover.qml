import QtQuick
import QtTest
import Varnette
import VarnetteTest.Library

// The top bar's drop-down card keeps the pointer to itself: a control of the page beneath it
// neither hovers nor opens its tooltip over the card.
TestCase {
    id: testCase
    name: "DesktopSearchHover"
    width: 1050
    height: 600
    when: windowShown
    visible: true

    BarIconButton {
        id: beneath
        x: 20
        y: 540
        icon: "sort"
        tooltip: "切换排序"
        action: () => {}
    }

    Loader {
        id: barLoader
        anchors.left: parent.left
        anchors.right: parent.right
        height: 56
        active: false
        sourceComponent: DesktopTopBar {}
    }

    OverlayHost {}

    function initTestCase() {
        LibraryFixture.start()
        LibraryFixture.storeHistory(["周杰伦", "夏日", "晴天", "稻香", "十年"])
        barLoader.active = true
        verify(barLoader.item !== null)
    }

    function test_thePointerOverTheCardHoversNothingBeneath() {
        mouseClick(findChild(barLoader.item, "topBarSearchInput"))
        let card = null
        tryVerify(() => {
            card = findChild(testCase, "desktopSearchCard")
            return card !== null && card.visible && card.height > 100
        }, 3000, "the drop-down shows")
        // The page's button under the middle of the card.
        const middle = card.mapToItem(testCase, card.width / 2, card.height / 2)
        beneath.x = middle.x
        beneath.y = middle.y
        mouseMove(testCase, 5, 590)
        verify(!beneath.hovered)
        mouseMove(beneath, beneath.width / 2, beneath.height / 2)
        verify(!beneath.hovered, "the button beneath the card hovers")
    }
}
