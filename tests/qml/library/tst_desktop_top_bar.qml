import QtQuick
import QtTest
import Varnette
import VarnetteTest.Library

// The desktop top bar's search over the real search controller and the fake site, in a window
// with an overlay host as the program has: a click into the field opens the drop-down with the
// history and, once typed, the suggestions; a click outside closes it, takes the keyboard from
// the field and still acts on what lies beneath.
TestCase {
    id: testCase
    name: "DesktopTopBar"
    width: 1050
    height: 600
    when: windowShown
    visible: true

    // What lies beneath the drop-down, as the pages have it: a list whose rows are mouse areas
    // (a pointer handler beneath would see the press even if the layer above took it).
    ListView {
        id: tile
        x: 40
        y: 300
        width: 200
        height: 120
        property int clicks: 0
        model: 3
        delegate: Rectangle {
            width: 200
            height: 40
            MouseArea {
                anchors.fill: parent
                onClicked: tile.clicks++
            }
        }
    }

    // Made once the run is started: the bar attaches to its container when it is created.
    Loader {
        id: barLoader
        anchors.left: parent.left
        anchors.right: parent.right
        height: 56
        active: false
        sourceComponent: DesktopTopBar {}
    }
    property Item bar: barLoader.item

    OverlayHost {}

    function input() { return findChild(bar, "topBarSearchInput") }
    function card() { return findChild(testCase, "desktopSearchCard") }

    function visibleRows(list) {
        return Array.from(list.contentItem.children).filter(
            row => row.modelData !== undefined && row.visible).map(row => row.modelData)
    }

    function initTestCase() {
        LibraryFixture.start()
        LibraryFixture.storeHistory(["周杰伦", "夏日"])
        barLoader.active = true
        verify(bar !== null)
    }

    function openByClick() {
        mouseClick(input())
        tryVerify(() => input().activeFocus, 3000, "the field takes the keyboard")
        tryVerify(() => card() !== null && card().visible && card().height > 0, 3000,
                  "the drop-down shows")
    }

    function test_1_a_click_into_the_field_shows_the_history_then_the_suggestions() {
        openByClick()
        const history = findChild(card(), "historyList")
        tryVerify(() => visibleRows(history).length === 2, 3000)
        compare(visibleRows(history), ["周杰伦", "夏日"])
        verify(!findChild(card(), "suggestionPane").visible, "no query, no suggestions")

        keyClick("a")
        const suggestions = findChild(card(), "suggestionList")
        tryVerify(() => suggestions.visible && visibleRows(suggestions).length === 2, 3000)
        compare(visibleRows(suggestions), ["a限定", "a现场版"])
        verify(findChild(card(), "historyPane").visible, "the history stays beside them")
        // Hanging from the field, 8 pixels below it.
        const field = findChild(bar, "topBarSearchField")
        const fieldBottom = field.mapToItem(testCase, 0, field.height)
        const cardTop = card().mapToItem(testCase, 0, 0)
        compare(cardTop.x, fieldBottom.x)
        compare(cardTop.y, fieldBottom.y + 8)
    }

    function test_2_a_click_outside_closes_it_frees_the_keyboard_and_acts_beneath_data() {
        return [
            { tag: "a tile below", onTile: true },
            { tag: "the bar's empty strip", onTile: false }
        ]
    }

    function test_2_a_click_outside_closes_it_frees_the_keyboard_and_acts_beneath(data) {
        openByClick()
        const before = tile.clicks
        if (data.onTile)
            mouseClick(tile)
        else
            mouseClick(bar, bar.width - 300, bar.height / 2)
        tryVerify(() => card() === null, 3000, "the drop-down closes")
        verify(!input().activeFocus, "the field gave up the keyboard")
        compare(tile.clicks, before + (data.onTile ? 1 : 0), "the click acted on what it hit")
        // Typing now reaches nothing.
        const query = input().text
        keyClick("z")
        compare(input().text, query)
        // The next click into the field works as the first did.
        openByClick()
        mouseClick(tile)
        tryVerify(() => card() === null, 3000)
    }
}
