import QtQuick
import QtTest
import Varnette
import VarnetteTest
import VarnetteTest.Player

// The queue panel over a real controller (fake playback backend) and 1,000 entries: it opens
// with a handful of reused delegates, scrolls to the end, and every remove, drop and tap
// reaches the controller as one call, told to the list row by row, never as a reset. On the
// desktop player page the panels line up with the page's content above the deck, whose button
// closes the panel it opened, and they go with the page's route.
TestCase {
    id: testCase
    name: "PlayerQueuePanel"
    width: 960
    height: 640
    when: windowShown
    // A TestCase is hidden by default: the panel must be shown to take clicks.
    visible: true

    Item {
        anchors.fill: parent

        Rectangle {
            id: card
            x: 160
            y: 12
            width: parent.width - x - 12
            height: parent.height - y - 84
            color: Theme.scheme.surfaceContainerLow
        }

        DesktopPlayerQueuePanel {
            id: queuePanel
        }

        OverlayHost {
            id: host
        }
    }

    // The desktop player page in a stand-in for the router's page holder, whose entry says when
    // the page's route closes.
    Component {
        id: playerPage
        Item {
            id: holder
            property var entry: ({ leaving: false })
            readonly property Item page: page
            anchors.fill: parent
            DesktopPlayerPage {
                id: page
                anchors.fill: parent
                route: ({ extra: null })
            }
        }
    }

    Component {
        id: playerBar
        DesktopPlayerBar {
            x: card.x
            y: card.y + card.height + 12
            width: card.width
            height: 72
        }
    }

    SignalSpy { id: removed; target: Player.queue; signalName: "rowsRemoved" }
    SignalSpy { id: moved; target: Player.queue; signalName: "rowsMoved" }
    SignalSpy { id: inserted; target: Player.queue; signalName: "rowsInserted" }
    SignalSpy { id: resets; target: Player.queue; signalName: "modelReset" }
    SignalSpy { id: layouts; target: Player.queue; signalName: "layoutChanged" }

    // The delegate showing row `index`, if it is laid out.
    function rowAt(list, index) {
        const items = list.contentItem.children
        for (let i = 0; i < items.length; ++i) {
            if (items[i].index === index && items[i].visible && items[i].title !== undefined)
                return items[i]
        }
        return null
    }

    function delegateCount(list) {
        let count = 0
        const items = list.contentItem.children
        for (let i = 0; i < items.length; ++i) {
            if (items[i].title !== undefined)
                ++count
        }
        return count
    }

    function clearSpies() {
        for (const spy of [removed, moved, inserted, resets, layouts])
            spy.clear()
    }

    function test_a_thousand_entries_open_scroll_remove_reorder_and_play() {
        DesktopSidePanels.host = card
        PlayerFixture.setNumberedQueue(1000, 0)
        tryCompare(Player.queue, "count", 1000)
        tryCompare(Player, "currentQueueIndex", 0)

        queuePanel.toggle()
        let list = null
        tryVerify(() => (list = findChild(host, "queueList")) !== null && list.count === 1000)
        tryVerify(() => rowAt(list, 0) !== null)
        compare(rowAt(list, 0).title, "第 1 首")

        // Scrolled a screen at a time to the end: only the visible rows have delegates.
        clearSpies()
        while (!list.atYEnd) {
            list.contentY = Math.min(list.contentY + list.height, list.contentHeight - list.height
                                     + list.bottomMargin - list.originY)
            verify(TestFrames.waitForFrame(list))
            verify(delegateCount(list) < 30, "delegates: " + delegateCount(list))
        }
        let last = null
        tryVerify(() => (last = rowAt(list, 999)) !== null)
        compare(last.title, "第 1000 首")
        compare(resets.count + layouts.count + inserted.count + removed.count + moved.count, 0)

        // The last row's remove button: one row removed, and the controller lost that entry.
        mouseClick(findChild(last, "removeButton"))
        tryCompare(Player.queue, "count", 999)
        compare(removed.count, 1)
        compare(removed.signalArguments[0][1], 999)
        compare(removed.signalArguments[0][2], 999)
        let titles = PlayerFixture.queueTitles()
        compare(titles.length, 999)
        compare(titles[998], "第 999 首")

        // Row 997 ("第 998 首") dragged two rows up by its handle: one move, at the drop.
        verify(TestFrames.waitForFrame(list))
        const source = rowAt(list, 997)
        verify(source !== null)
        const handle = findChild(source, "dragHandle")
        const step = 60 + 10
        // The handle moves with its row: the pointer is placed in the list's coordinates.
        const start = handle.mapToItem(list, handle.width / 2, handle.height / 2)
        mousePress(list, start.x, start.y)
        for (let dy = -10; dy >= -2 * step; dy -= 10)
            mouseMove(list, start.x, start.y + dy)
        compare(list.dragTo, 995)
        compare(moved.count, 0)
        mouseRelease(list, start.x, start.y - 2 * step)
        tryCompare(moved, "count", 1)
        compare(moved.signalArguments[0][1], 997)
        compare(moved.signalArguments[0][4], 995)
        titles = PlayerFixture.queueTitles()
        compare(titles[995], "第 998 首")
        compare(titles[996], "第 996 首")
        compare(titles[997], "第 997 首")
        tryVerify(() => rowAt(list, 995) !== null && rowAt(list, 995).title === "第 998 首")

        // A tap on a row closes the panel and plays that entry.
        mouseClick(rowAt(list, 995), 120, 30)
        tryVerify(() => !DesktopSidePanels.isActive(queuePanel.tag), 3000)
        tryCompare(Player, "currentQueueIndex", 995)
        tryVerify(() => PlayerFixture.playedTitles().slice(-1)[0] === "第 998 首")

        compare(removed.count, 1)
        compare(moved.count, 1)
        compare(inserted.count, 0)
        compare(resets.count, 0)
        compare(layouts.count, 0)
    }

    function panelOnScreen() {
        const panel = findChild(host, "dialogPanel")
        return panel && panel.visible ? panel : null
    }

    function test_b_the_player_pages_panels_line_up_with_its_content_and_go_with_its_route_data() {
        return [
            { tag: "the route closes", close: holder => holder.entry = { leaving: true } },
            { tag: "the page is destroyed", close: holder => holder.destroy() }
        ]
    }

    function test_b_the_player_pages_panels_line_up_with_its_content_and_go_with_its_route(data) {
        // This fixture keeps no favourites: the page's liked mark says so.
        TestWarnings.expect("The liked mark cannot follow the favourites")
        DesktopSidePanels.host = card
        PlayerFixture.setNumberedQueue(3, 0)
        tryCompare(Player.queue, "count", 3)
        const holder = createTemporaryObject(playerPage, testCase.children[0])
        const page = holder.page
        const queueButton = findChild(page, "deckQueueButton")
        const contentArea = findChild(page, "playerPagePanelHost")
        compare(DesktopSidePanels.host, contentArea, "the page covers the shell's card")

        mouseClick(queueButton)
        tryVerify(() => DesktopSidePanels.isActive(queuePanel.tag) && panelOnScreen() !== null)
        const panel = panelOnScreen()
        tryCompare(panel, "x", contentArea.x + contentArea.width - panel.width)
        const top = contentArea.mapToItem(null, 0, 0)
        const panelTop = panel.mapToItem(null, 0, 0)
        compare(panelTop.y, top.y)
        compare(panel.height, contentArea.height)
        const buttonTop = queueButton.mapToItem(null, 0, 0).y
        verify(panelTop.y + panel.height <= buttonTop, "the deck's buttons stay free")

        // The same button closes it, and opens it again.
        mouseClick(queueButton)
        tryVerify(() => panelOnScreen() === null, 3000)
        tryVerify(() => !DesktopSidePanels.isActive(queuePanel.tag), 3000)
        mouseClick(queueButton)
        tryVerify(() => panelOnScreen() !== null, 3000)

        // Its route closes, or the page goes: the panel goes at once, with no slide out.
        data.close(holder)
        if (data.tag === "the route closes") {
            compare(panelOnScreen(), null)
            holder.destroy()
        }
        tryVerify(() => panelOnScreen() === null, 3000)
        tryCompare(DesktopSidePanels, "host", card)
        tryVerify(() => !DesktopSidePanels.isActive(queuePanel.tag), 3000, "the tag is released")
    }

    function test_c_the_bars_queue_button_opens_and_closes_the_panel_by_turns() {
        DesktopSidePanels.host = card
        PlayerFixture.setNumberedQueue(3, 0)
        tryCompare(Player.queue, "count", 3)
        const bar = createTemporaryObject(playerBar, testCase.children[0])
        const button = findChild(bar, "playerBarQueue")
        tryVerify(() => button.actionable, 3000)
        for (const opens of [true, false, true, false]) {
            mouseClick(button)
            tryVerify(() => (panelOnScreen() !== null) === opens, 3000,
                         opens ? "the press opens the panel" : "the next press closes it")
            // The tag is released after a close before the button opens it again.
            tryVerify(() => DesktopSidePanels.isActive(queuePanel.tag) === opens, 3000)
        }
    }

    // The bar's transport and queue buttons show no tooltip, yet a screen reader knows each by
    // its name; the others' tooltips stay.
    function test_d_only_some_of_the_bars_buttons_have_a_tooltip_data() {
        return [
            { tag: "previous", name: "playerBarPrevious", tooltip: "", accessible: "上一首" },
            { tag: "next", name: "playerBarNext", tooltip: "", accessible: "下一首" },
            { tag: "queue", name: "playerBarQueue", tooltip: "", accessible: "播放队列" },
            { tag: "comments", name: "playerBarComments", tooltip: "评论", accessible: "评论" },
            { tag: "parts", name: "playerBarParts", tooltip: "选择分 P", accessible: "选择分 P" }
        ]
    }

    // A tooltip is a popup: it sits among an item's resources, not its children. A bar button
    // makes its tooltip at its first hover, so one not pointed at yet has none.
    function toolTipOf(item) {
        for (let i = 0; i < item.resources.length; ++i) {
            if (item.resources[i].objectName === "appToolTip")
                return item.resources[i]
        }
        for (let i = 0; i < item.children.length; ++i) {
            const found = toolTipOf(item.children[i])
            if (found)
                return found
        }
        return null
    }

    function test_d_only_some_of_the_bars_buttons_have_a_tooltip(data) {
        const bar = createTemporaryObject(playerBar, testCase.children[0])
        const button = findChild(bar, data.name)
        const tip = toolTipOf(button)
        compare(tip ? tip.text : "", data.tooltip)
        compare(button.Accessible.name, data.accessible)
    }
}
