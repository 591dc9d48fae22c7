import QtQuick
import QtQuick.Controls
import QtTest
import VarnetteTest
import Varnette
import VarnetteTest.Library

// A favourites collection's page over the real controller: 10,000 items open through the list
// model with a handful of delegates, made after the page (the time printed), the query filters
// as it is typed, a tap queues the shown rows, the sheet's removal takes one row out, its
// "加到歌单" adds that row's item to a chosen collection; the empty and missing pages; the rows'
// tooltips and the page's sheets made only when first asked for.
TestCase {
    id: testCase
    name: "CollectionPage"
    width: 900
    height: 700
    when: windowShown
    visible: true

    property string collectionId: ""

    Loader {
        id: loader
        anchors.fill: parent
        active: false
        sourceComponent: DesktopFavoriteCollectionPage {
            route: ({ pathParameters: ({ collectionId: testCase.collectionId }) })
        }
    }
    OverlayHost { id: host }

    function rowAt(list, index) {
        const items = list.contentItem.children
        for (let i = 0; i < items.length; ++i) {
            if (items[i].objectName === "collectionRow" && items[i].index === index && items[i].visible)
                return items[i]
        }
        return null
    }

    // The frame of the bottom sheet that shows this item, once it has slid fully in.
    function settledSheetOf(item) {
        let frame = item
        while (frame && frame.revealed === undefined)
            frame = frame.parent
        tryCompare(frame, "revealed", 1)
        return frame
    }

    function collectionSheetRows() {
        const list = findChild(host, "collectionList")
        if (!list)
            return []
        return Array.from(list.contentItem.children)
            .filter(item => item.objectName === "collectionRow" && item.visible)
            .sort((a, b) => a.y - b.y)
    }

    // Opens the item sheet of a row, then its "加到歌单", and answers the collection sheet's rows.
    function openCollectionSheet(list, row) {
        mouseClick(findChild(rowAt(list, row), "rowMore"))
        tryVerify(() => findChild(host, "action_collect") !== null)
        settledSheetOf(findChild(host, "action_collect"))
        mouseClick(findChild(host, "action_collect"))
        tryVerify(() => collectionSheetRows().length > 0, 5000, "the collection sheet opens")
        settledSheetOf(findChild(host, "collectionList"))
        return collectionSheetRows()
    }

    // The tooltip popups made under an item: they sit among resources, not children.
    function toolTipCount(item) {
        let count = 0
        for (let i = 0; i < item.resources.length; ++i)
            count += item.resources[i].objectName === "appToolTip" ? 1 : 0
        for (let i = 0; i < item.children.length; ++i)
            count += toolTipCount(item.children[i])
        return count
    }

    // The bottom sheets made under an item (each knows how far it has slid in).
    function sheetCount(item) {
        let count = item.revealed !== undefined ? 1 : 0
        for (let i = 0; i < item.children.length; ++i)
            count += sheetCount(item.children[i])
        return count
    }

    function shownToolTipText() {
        const overlay = testCase.Overlay.overlay
        for (let i = 0; i < overlay.children.length; ++i) {
            const item = overlay.children[i]
            if (item.visible && item.opacity > 0 && item.contentItem && item.contentItem.text !== undefined)
                return item.contentItem.text
        }
        return ""
    }

    function delegateCount(list) {
        return Array.from(list.contentItem.children).filter(item => item.objectName === "collectionRow").length
    }

    // The page's list, made after the page itself.
    function listOf(page) {
        tryVerify(() => findChild(page, "collectionItems") !== null, 5000, "the list is made")
        return findChild(page, "collectionItems")
    }

    function open(id) {
        loader.active = false
        collectionId = id
        loader.active = true
        return loader.item
    }

    function initTestCase() {
        LibraryFixture.start()
    }

    function test_1_ten_thousand_items_open_filter_and_play() {
        LibraryFixture.seedCollection("导入/歌单#1", "深夜循环", 10000)
        const started = Date.now()
        const page = open("导入/歌单#1")
        compare(findChild(page, "collectionItems"), null, "the rows are made after the page")
        const list = listOf(page)
        const built = Date.now()
        compare(list.count, 10000, "the rows are there once the list is made")
        tryVerify(() => rowAt(list, 0) !== null, 5000, "the first row is made")
        verify(TestFrames.waitForFrame(list))
        console.log("A collection of 10,000 items: page and rows made in " + (built - started)
                    + " ms, first frame drawn after " + (Date.now() - started) + " ms")
        verify(delegateCount(list) < 40, "delegates: " + delegateCount(list))
        compare(rowAt(list, 0).title, "第 10000 首", "newest added first")
        compare(rowAt(list, 0).subtitle, "周杰伦 · P2 · 现场版 · 03:40")

        const field = findChild(page, "collectionSearchField")
        for (const text of ["9", "99", "999", " 第 999"]) {
            const typed = Date.now()
            field.text = text
            field.textEdited()
            console.log("Filtering 10,000 items by \"" + text + "\" took " + (Date.now() - typed) + " ms")
        }
        // "第 999 首" and "第 9990 首" … "第 9999 首".
        tryCompare(list, "count", 11)
        verify(findChild(page, "collectionSearchClear").visible)

        // The second shown row: the queue is exactly the shown rows, from index 1. The list
        // makes the rows it has no delegate for a slice per frame, and places a new one at the
        // next layout: a click before that lands on the first row. Under load the window was
        // seen to draw no frame for seconds after the filter's answer, so the wait lays the
        // list out itself.
        tryVerify(() => {
            list.forceLayout()
            const row = rowAt(list, 1)
            return row !== null && row.y >= row.height
        }, 15000, "the second row is made and placed")
        mouseClick(rowAt(list, 1), 200, 20)
        tryVerify(() => LibraryFixture.queueIndex() === 1)
        const queue = LibraryFixture.queueTitles()
        compare(queue.length, 11)
        compare(queue[1], rowAt(list, 1).title)
        compare(LibraryFixture.queueSource(), "深夜循环")

        findChild(page, "collectionSearchClear").action()
        tryCompare(list, "count", 10000)
        compare(field.text, "")
    }

    function test_2_nothing_found_then_the_sheet_removes_a_row() {
        LibraryFixture.seedCollection("custom_small", "通勤", 3)
        const page = open("custom_small")
        const list = listOf(page)
        tryCompare(list, "count", 3)
        const field = findChild(page, "collectionSearchField")
        field.text = "03:"  // only durations hold it
        field.textEdited()
        tryCompare(list, "count", 0)
        // The list tells its count as it lays out its rows, before the next frame.
        tryVerify(() => findChild(page, "favoriteSearchEmpty").visible)
        field.text = ""
        field.textEdited()
        tryCompare(list, "count", 3)

        tryVerify(() => rowAt(list, 1) !== null)
        mouseClick(findChild(rowAt(list, 1), "rowMore"))
        tryVerify(() => findChild(host, "action_remove") !== null)
        compare(findChild(host, "sheetTitle").text, "第 2 首")
        settledSheetOf(findChild(host, "action_remove"))
        mouseClick(findChild(host, "action_remove"))
        tryCompare(list, "count", 2)
        verify(!LibraryFixture.collectionsHolding("第 2 首").includes("通勤"))
        verify(LibraryFixture.collectionsHolding("第 2 首").includes("深夜循环"), "only this collection")
    }

    function test_3_empty_and_missing_collections() {
        LibraryFixture.clearLiked()
        let page = open("liked")
        tryVerify(() => findChild(page, "emptyCollection")?.visible)
        compare(findChild(page, "emptyIcon").name, "favorite_border")
        compare(listOf(page).visible, false)

        LibraryFixture.seedCollection("custom_empty", "空歌单", 0)
        page = open("custom_empty")
        tryVerify(() => findChild(page, "emptyCollection")?.visible)
        compare(findChild(page, "emptyIcon").name, "folder_open")

        page = open("custom_gone")
        tryVerify(() => findChild(page, "missingNotice")?.visible)
        compare(findChild(page, "missingTitle").text, "歌单")
        verify(!findChild(page, "emptyCollection")?.visible)
    }

    function test_4_the_item_sheet_adds_its_row_to_a_collection() {
        LibraryFixture.seedCollection("custom_gym", "健身", 0)
        LibraryFixture.seedCollection("custom_road", "上班路上", 3)
        const page = open("custom_road")
        const list = listOf(page)
        tryCompare(list, "count", 3)
        tryVerify(() => rowAt(list, 1) !== null)
        compare(rowAt(list, 1).title, "第 2 首")

        let rows = openCollectionSheet(list, 1)
        const names = rows.map(row => row.modelData.name)
        verify(!names.includes("我喜欢"), "only the user's own collections: " + names)
        compare(names[0], "上班路上", "the most recently updated first")
        compare(rows[0].modelData.countText, "3 首 · 已收藏")
        const gym = rows.find(row => row.modelData.name === "健身")
        compare(gym.modelData.countText, "0 首")
        mouseClick(gym)
        tryCompare(ToastQueue, "current", "已添加到“健身”歌单", 10000)
        tryVerify(() => findChild(host, "collectionList") === null, 5000, "the sheet closes")
        verify(LibraryFixture.collectionsHolding("第 2 首").includes("健身"), "the tapped row's item")
        for (const other of ["第 1 首", "第 3 首"])
            verify(!LibraryFixture.collectionsHolding(other).includes("健身"), other)

        // Again for the same row: now marked, first, and nothing is added twice.
        rows = openCollectionSheet(list, 1)
        compare(rows[0].modelData.name, "健身")
        compare(rows[0].modelData.countText, "1 首 · 已收藏")
        mouseClick(rows[0])
        tryCompare(ToastQueue, "current", "已在“健身”歌单中", 10000)
        tryVerify(() => findChild(host, "collectionList") === null, 5000)
        rows = openCollectionSheet(list, 0)
        compare(rows.find(row => row.modelData.name === "健身").modelData.countText, "1 首")
        mouseClick(findChild(host, "sheetScrim"), 10, 10)
        tryVerify(() => findChild(host, "collectionList") === null, 5000)
    }

    // A popup per button is much of a row's cost: a row's buttons make their tooltips only
    // when the pointer comes to them, and the tooltip then shows as before.
    function test_5_rows_make_their_tooltips_only_when_pointed_at() {
        LibraryFixture.seedCollection("custom_tips", "提示", 3)
        const page = open("custom_tips")
        const list = listOf(page)
        tryVerify(() => rowAt(list, 2) !== null)
        for (let row = 0; row < 3; ++row)
            compare(toolTipCount(rowAt(list, row)), 0, "row " + row)

        mouseMove(findChild(rowAt(list, 1), "rowMore"))
        tryVerify(() => shownToolTipText() === "更多", 5000, "the tooltip shows")
        compare(toolTipCount(rowAt(list, 1)), 1)
        compare(toolTipCount(rowAt(list, 0)), 0)
        mouseMove(testCase, 5, 5)
        tryVerify(() => shownToolTipText() === "", 5000, "and goes")
    }

    // A collection with items opens with its rows alone: the missing and the empty states are
    // made only while they show.
    function test_7_states_made_only_while_shown() {
        LibraryFixture.seedCollection("custom_states", "状态", 3)
        const made = []
        const watch = item => {
            for (const name of ["missingNotice", "emptyCollection"]) {
                if (findChild(item, name) !== null && !made.includes(name))
                    made.push(name)
            }
        }
        const page = open("custom_states")
        watch(page)
        const list = listOf(page)
        tryCompare(list, "count", 3)
        // Also while its rows come: checked at each frame until they are drawn.
        tryVerify(() => {
            watch(page)
            return rowAt(list, 0) !== null
        })
        compare(made, [], "states made with rows to show")
    }

    // Most visits open no sheet: the page makes the item sheet at the first "更多", and the
    // "加到歌单" sheet when that is first chosen.
    function test_6_sheets_made_at_first_use() {
        LibraryFixture.seedCollection("custom_sheets", "面板", 3)
        const page = open("custom_sheets")
        const list = listOf(page)
        tryVerify(() => rowAt(list, 0) !== null)
        compare(sheetCount(page), 0)

        mouseClick(findChild(rowAt(list, 0), "rowMore"))
        tryVerify(() => findChild(host, "action_collect") !== null)
        const itemSheet = sheetCount(page)
        verify(itemSheet > 0, "the item sheet is made")
        settledSheetOf(findChild(host, "action_collect"))
        mouseClick(findChild(host, "action_collect"))
        tryVerify(() => collectionSheetRows().length > 0, 5000, "the collection sheet opens")
        verify(sheetCount(page) > itemSheet, "then the collection sheet")
        settledSheetOf(findChild(host, "collectionList"))
        mouseClick(findChild(host, "sheetScrim"), 10, 10)
        tryVerify(() => findChild(host, "collectionList") === null, 5000)
    }
}
