import QtQuick
import QtQuick.Window
import QtTest
import Varnette
import VarnetteTest
import VarnetteTest.Library

// The search page over the real search controller and the loopback fake site: the narrow
// layout's history, suggestions and field; the hits as a list model that grows by inserted
// rows; scrolling near the end asks for the next page once; the loading, error and empty
// sections; the desktop layout without the page's own field; a row's geometry with a long
// title.
TestCase {
    id: testCase
    name: "SearchPage"
    width: 420
    height: 760
    when: windowShown
    visible: true

    Loader {
        id: narrowPage
        anchors.fill: parent
        active: false
        sourceComponent: SearchPage { route: ({ queryParameters: ({}) }) }
    }

    Window {
        id: desktopWindow
        width: 1100
        height: 700
        visible: false

        Loader {
            id: desktopPage
            anchors.fill: parent
            active: false
            sourceComponent: SearchPage { route: ({ queryParameters: ({}) }) }
        }
    }

    Component {
        id: rowComponent
        SearchResultRow {
            index: 0
            author: "作者"
            coverUrl: ""
            durationText: "3:25"
            playCountText: "1.2万"
            danmakuCountText: "30"
            publishTimeText: "2024-05-01"
            typeName: "视频"
            isLiked: false
            bridge: ({})
        }
    }

    SignalSpy { id: inserted; signalName: "rowsInserted" }
    SignalSpy { id: resets; signalName: "modelReset" }
    SignalSpy { id: rowTaps; signalName: "tapped" }

    function visibleAll(item, name) {
        return TestItems.findAll(item, name).filter(found => found.visible)
    }

    function page() { return narrowPage.item }
    function field() { return findChild(page(), "searchField") }
    function results() { return findChild(page(), "searchResults") }
    function stateTitle() { return findChild(page(), "stateTitle") }

    // Types the whole text as the user would, then submits it from the keyboard.
    function typeText(text) {
        field().text = text
        field().textEdited()
    }
    function submitTyped(text) {
        typeText(text)
        field().accepted()
    }

    function scrollToEnd(list) {
        list.contentY = list.originY + list.contentHeight - list.height
    }

    function initTestCase() {
        LibraryFixture.start()
        LibraryFixture.storeHistory(["周杰伦", "夏日"])
        narrowPage.active = true
        tryVerify(() => page() !== null)
    }

    function test_1_before_a_search_the_history_and_the_placeholder_show() {
        tryVerify(() => field().activeFocus)
        const history = findChild(page(), "searchHistory")
        verify(history.visible)
        tryVerify(() => visibleAll(history, "historyChip").length === 2)
        compare(stateTitle().text, "输入关键词开始搜索")
        compare(findChild(page(), "suggestionOverlay").visible, false)
    }

    function test_2_typing_opens_the_suggestions_over_history_and_results() {
        typeText("夏日")
        const overlay = findChild(page(), "suggestionOverlay")
        tryVerify(() => overlay.visible)
        tryVerify(() => visibleAll(overlay, "suggestionRow").length === 2)
        const first = TestItems.findAll(overlay, "suggestionRow")[0]
        // The typed text is marked; the rest stays plain.
        verify(first.children[1].text.indexOf(">夏日</font>限定") >= 0, first.children[1].text)
        compare(findChild(page(), "searchHistory").visible, false)
    }

    function test_3_a_submit_lists_the_hits_and_the_end_asks_for_one_more_page() {
        field().accepted()
        const list = results()
        const heading = findChild(page(), "resultsHeading") // the row of "搜索结果"
        // The rows come in with the heading at the list's top: a band left above it, where the
        // history or the loading view was, would close a frame later and move every row up
        // under the pointer.
        let headingTop = null
        tryVerify(() => {
            const row = Array.from(list.contentItem.children).find(
                item => item.objectName === "searchResultRow" && item.index === 0 && item.visible)
            if (row && headingTop === null)
                headingTop = heading.mapToItem(list, 0, 0).y
            return headingTop !== null
        }, 3000)
        verify(Math.abs(headingTop) < 1, "the first rows came in with the heading at " + headingTop)
        tryCompare(list, "count", 20)
        // The history above the results went: the heading moves up to the list's top, with no
        // band left where the history was.
        tryVerify(() => heading.visible && Math.abs(heading.mapToItem(list, 0, 0).y) < 1, 3000,
                  "the heading lies at " + heading.mapToItem(list, 0, 0).y)
        compare(findChild(page(), "suggestionOverlay").visible, false, "the query is the keyword")
        compare(findChild(page(), "resultCount").text, "20 条")
        compare(LibraryFixture.searchRequestsForPage(1), 1)
        // The heart sits on the row: a tap on it never plays the hit.
        const firstRow = Array.from(list.contentItem.children).find(
            item => item.objectName === "searchResultRow" && item.index === 0)
        const queued = LibraryFixture.queueTitles()
        mouseClick(findChild(firstRow, "likeButton"))
        // The heart's work has ended once its toast shows (this site serves no video page, so
        // the like itself fails).
        tryVerify(() => ToastQueue.current.startsWith("收藏失败"), 5000, ToastQueue.current)
        compare(LibraryFixture.queueTitles(), queued)

        inserted.target = list.model
        resets.target = list.model
        inserted.clear()
        resets.clear()
        LibraryFixture.setSearchDelay(400)
        // Scrolled to the end and on while the page loads: one request only.
        scrollToEnd(list)
        tryVerify(() => LibraryFixture.searchRequestsForPage(2) === 1)
        list.contentY -= 40
        scrollToEnd(list)
        tryCompare(list, "count", 40)
        compare(LibraryFixture.searchRequestsForPage(2), 1)
        compare(inserted.count, 1)
        compare(inserted.signalArguments[0][1], 20)
        compare(inserted.signalArguments[0][2], 39)
        compare(resets.count, 0, "a further page never resets the rows")
        compare(findChild(page(), "resultCount").text, "40 条")

        // The last page: its rows, then the footer tells the end.
        LibraryFixture.setSearchDelay(0)
        tryVerify(() => { scrollToEnd(list); return list.count === 60 })
        compare(LibraryFixture.searchRequestsForPage(3), 1)
        const footer = findChild(list, "footerText")
        tryCompare(footer, "text", "已经到底了")
        // A further read would begin with the scroll, and the footer would turn to loading.
        scrollToEnd(list)
        compare(footer.text, "已经到底了")
        compare(LibraryFixture.searchRequestsForPage(4), 0)
    }

    function test_4_loading_error_and_empty_sections() {
        LibraryFixture.setSearchDelay(500)
        submitTyped("慢歌")
        tryCompare(stateTitle(), "text", "正在搜索 \"慢歌\"")
        verify(stateTitle().visible)
        tryCompare(results(), "count", 20)
        LibraryFixture.setSearchDelay(0)

        const cases = [
            { keyword: "坏词", title: "搜索失败", detail: "请求错误" },
            { keyword: "无结果", title: "没有找到相关视频",
              detail: "试试更换关键词，或者确认当前登录态和 Cookie 是否可用。" }
        ]
        for (const row of cases) {
            submitTyped(row.keyword)
            tryCompare(stateTitle(), "text", row.title)
            compare(results().count, 0, row.keyword)
            compare(findChild(page(), "stateDetail").text, row.detail)
        }
        // Typing clears the failure; the empty view shows until the next submit.
        submitTyped("坏词")
        tryCompare(stateTitle(), "text", "搜索失败")
        typeText("坏词2")
        tryCompare(stateTitle(), "text", "没有找到相关视频")
    }

    function test_5_the_desktop_layout_shows_only_the_results() {
        submitTyped("夏日")
        tryCompare(results(), "count", 20)
        desktopWindow.visible = true
        desktopPage.active = true
        tryVerify(() => desktopPage.item !== null)
        const desktop = desktopPage.item
        const hiddenField = findChild(desktop, "searchField")
        compare(hiddenField.visible, false)
        verify(!hiddenField.focus && !hiddenField.activeFocus, "the hidden field holds no keys")
        tryCompare(findChild(desktop, "searchResults"), "count", 20)
        typeText("夏日晚风")
        tryVerify(() => findChild(page(), "suggestionOverlay").visible)
        compare(findChild(desktop, "suggestionOverlay").visible, false)
        compare(findChild(desktop, "searchHistory").visible, false)
        desktopPage.active = false
        desktopWindow.visible = false
    }

    // The buttons' place in the row, and the title's lines, for a title of `title`.
    function rowGeometry(width, title) {
        // Made narrow first and widened in steps, as a list makes its rows before it sizes them
        // and a window is resized.
        const row = createTemporaryObject(rowComponent, testCase, { width: 0, title: title })
        verify(row !== null)
        for (const step of [260, width / 2, width])
            row.width = step
        const like = findChild(row, "likeButton")
        const menu = findChild(row, "queueMenuButton")
        const titleText = findChild(row, "resultTitle")
        const pill = findChild(row, "resultType")
        const likeAt = like.mapToItem(row, 0, 0)
        const menuAt = menu.mapToItem(row, 0, 0)
        const pillAt = pill.mapToItem(row, 0, 0)
        return { likeX: likeAt.x, menuX: menuAt.x, menuRight: menuAt.x + menu.width,
                 lines: titleText.lineCount, truncated: titleText.truncated,
                 authorY: findChild(row, "resultAuthor").mapToItem(row, 0, 0).y,
                 titleRight: titleText.mapToItem(row, 0, 0).x
                     + Math.min(titleText.contentWidth, titleText.width),
                 pillShown: pill.visible && pill.width > 0, pillLeft: pillAt.x,
                 pillRight: pillAt.x + pill.width, textsBottom: titleText.mapToItem(row, 0, 0).y
                     + findChild(row, "resultTexts").height, rowHeight: row.height }
    }

    function test_6_a_long_title_takes_two_lines_and_leaves_the_buttons_in_place_data() {
        // The row's width in the desktop shell at 1050 by 700, and on the narrow page at 800
        // and at 420.
        return [ { tag: "desktop", width: 730 }, { tag: "narrow 800", width: 768 },
                 { tag: "narrow 420", width: 388 } ]
    }

    function test_6_a_long_title_takes_two_lines_and_leaves_the_buttons_in_place(data) {
        const longTitle = "【4K修复】这是一首非常非常长的歌名，用来看标题会不会把按钮挤出行外，"
                   + "后面还有更多的说明文字和演唱者的名字以及现场版的备注"
        const slightlyLong = "起风了（钢琴版）- 一首稍长一点的歌名"
        const shortOne = rowGeometry(data.width, "夏日")
        for (const title of [slightlyLong, longTitle]) {
            const shown = rowGeometry(data.width, title)
            compare(shown.likeX, shortOne.likeX, "the heart stays put: " + title)
            compare(shown.menuX, shortOne.menuX, "the menu stays put: " + title)
            verify(shown.menuRight <= data.width, "the menu stays in the row")
            verify(shown.lines <= 2, "at most two lines: " + shown.lines)
            verify(shown.pillShown, "the type tag shows")
            verify(shown.titleRight <= shown.pillLeft, "the tag follows the title")
            verify(shown.pillRight <= shown.likeX, "the tag stays clear of the heart")
            verify(shown.textsBottom <= shown.rowHeight, "the texts fit the row's height")
            if (shown.lines === 1)
                compare(shown.authorY, shortOne.authorY, "no blank line under " + title)
        }
        compare(rowGeometry(data.width, longTitle).lines, 2)
        const longest = rowGeometry(data.width, longTitle + longTitle)
        compare(longest.lines, 2)
        verify(longest.truncated, "cut with an ellipsis")
        compare(longest.likeX, shortOne.likeX)
    }

    // The queue menu lies over the rows: a choice in it acts on its own row only, and a click
    // beside it only closes it, never reaching the row beneath, whose tap would play that row
    // and replace the queue.
    function test_7_a_row_menu_never_lets_a_click_reach_the_row_beneath_data() {
        return [ { tag: "加入队列", choice: "加入队列" }, { tag: "下一首播放", choice: "下一首播放" },
                 { tag: "beside the menu", choice: "" } ]
    }

    function test_7_a_row_menu_never_lets_a_click_reach_the_row_beneath(data) {
        submitTyped("夏日")
        const list = results()
        tryCompare(list, "count", 20)
        const row = Array.from(list.contentItem.children).find(
            item => item.objectName === "searchResultRow" && item.index === 2)
        // An earlier case's toast has gone first: the point below is taken right before the
        // click, so the menu cannot have moved in between.
        tryVerify(() => ToastQueue.current === "", 10000, "an earlier toast has gone")
        mouseClick(findChild(row, "queueMenuButton"))
        const content = testCase.Window.window.contentItem
        let menuRows = []
        tryVerify(() => (menuRows = visibleAll(content, "menuRow")).length === 2, 3000)
        // The menu just opened; an earlier one may linger hidden.
        const popover = visibleAll(content, "popoverContent")[0]
        tryVerify(() => popover.scale === 1, 3000, "the menu has grown in")
        const choice = menuRows.find(item => item.Accessible.name === data.choice)
        // A point over a row: on the choice, or left of the menu; asked again until the list
        // has laid out the rows there.
        let target = null
        let beneath = null
        tryVerify(() => {
            target = choice ? choice.mapToItem(list.contentItem, choice.width / 2, choice.height / 2)
                            : menuRows[0].mapToItem(list.contentItem, -100, menuRows[0].height / 2)
            beneath = list.contentItem.childAt(target.x, target.y)
            return beneath !== null && beneath.objectName === "searchResultRow"
        }, 3000, "a row lies beneath")
        // The row's own tap handler, which plays it.
        rowTaps.target = Array.from(beneath.data).find(item => item.gesturePolicy !== undefined)
        rowTaps.clear()
        mouseClick(list.contentItem, target.x, target.y)
        tryVerify(() => visibleAll(content, "menuRow").length === 0, 3000, "the menu closes")
        compare(rowTaps.count, 0, "the row beneath was tapped")
        // The choice acted: this site serves no video page, so the queueing itself fails.
        if (choice)
            tryVerify(() => ToastQueue.current.startsWith("操作失败"), 5000, ToastQueue.current)
    }

    // A cover that cannot be had shows the theme's tinted box, not the light one, in the dark
    // theme too.
    function test_8_a_missing_cover_takes_the_themes_tint_data() {
        return [ { tag: "light", dark: false }, { tag: "dark", dark: true } ]
    }

    function test_8_a_missing_cover_takes_the_themes_tint(data) {
        Theme.use("frostTeaWhite", data.dark)
        tryVerify(() => !Theme.animating, 3000)
        const row = createTemporaryObject(rowComponent, testCase, { width: 600, title: "夏日" })
        const look = findChild(findChild(row, "resultCover"), "imageLook")
        tryVerify(() => look.item !== null)
        verify(Qt.colorEqual(look.item.color, ComponentRules.withOpacity(Theme.scheme.primary, 0.12)),
               String(look.item.color))
        Theme.use("frostTeaWhite", false)
    }
}
