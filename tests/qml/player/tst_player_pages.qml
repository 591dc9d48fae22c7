import QtQuick
import QtTest
import VarnetteTest
import Varnette
import VarnetteTest.Player

// The player screens over a real controller (fake playback backend): the desktop deck's
// columns, what is enabled without a queue, the lyric views' item, the hearts, the covers
// while they load, the compact page's sheet and slider, the glass bar's region and badges.
TestCase {
    id: testCase
    name: "PlayerPages"
    width: 1920
    height: 900
    when: windowShown
    visible: true

    readonly property var songs: [
        { title: "晴天", author: "周杰伦", durationText: "04:29", cover: "warm" },
        { title: "海底", author: "一支榴莲", durationText: "04:15", cover: "cool" }
    ]

    Item {
        id: stage
        anchors.fill: parent
        OverlayHost { anchors.fill: parent; z: 10 }
    }

    Component {
        id: desktopPage
        DesktopPlayerPage { route: ({ extra: null }) }
    }
    Component {
        id: desktopPageForItem
        DesktopPlayerPage { route: ({ extra: PlayerFixture.playableItem("路由里的歌") }) }
    }
    Component {
        id: compactPage
        PlayerPage { route: ({ extra: null }) }
    }
    Component {
        id: playerBar
        DesktopPlayerBar {}
    }
    Component {
        id: trackHeader
        PlayerTrackHeader { title: "晴天"; subtitle: "周杰伦"; likeEnabled: true; like: () => {} }
    }
    Component {
        id: barHeart
        FavoriteLikeBarButton {}
    }
    Component {
        id: iconHeart
        FavoriteLikeIconButton {}
    }
    Component {
        id: desktopArtwork
        DesktopPlayerArtwork { width: 250; height: 250 }
    }
    Component {
        id: compactArtwork
        PlayerArtworkFrame { width: 217; height: 217 }
    }
    Component {
        id: progressSection
        PlayerProgressSection { width: 300 }
    }
    Component {
        id: badged
        Rectangle {
            property alias button: button
            width: 40
            height: 40
            color: "white"
            BadgedIconButton {
                id: button
                icon: "chat_bubble_outline"
                iconSize: 20
                badgedIcon: 57345
                action: () => {}
            }
        }
    }
    Component {
        id: glassStage
        Item {
            property alias holder: holder
            property alias bar: bar
            width: 400
            height: 600
            Rectangle { id: backdrop; anchors.fill: parent; color: "teal" }
            Item {
                id: holder
                y: 500
                width: 400
                height: 56
                transform: Translate { id: shift; y: 0 }
                property alias shift: shift
                MiniPlayerGlassBar {
                    id: bar
                    width: 400
                    backdrop: backdrop
                }
            }
        }
    }
    Component {
        id: dragArea
        WindowDragArea { width: 200; height: 56 }
    }

    Component {
        id: miniCover
        MiniPlayerArtwork { x: 40; y: 780; coverUrl: "http://covers.invalid/warm" }
    }
    // Stands in for the route stack's holder of a page: where the page is going, and its pace.
    Component {
        id: routeHolder
        Item {
            property var entry: ({ entering: true, leaving: false })
            readonly property var transition: ({ enterDuration: 450, exitDuration: 400,
                                                 enterEasing: Easing.OutCubic,
                                                 exitEasing: Easing.InCubic })
            property alias page: page
            width: 800
            height: 700
            PlayerPage { id: page; anchors.fill: parent; route: ({ extra: null }) }
        }
    }

    SignalSpy { id: moveSpy; signalName: "moveRequested" }
    SignalSpy { id: maximizeSpy; signalName: "maximizeToggled" }

    function centreX(item, within) {
        return item.mapToItem(within, item.width / 2, 0).x
    }

    function initTestCase() {
        PlayerFixture.holdCovers(stage)
        PlayerFixture.attachScreens()
    }

    function cleanup() {
        Theme.use("frostTeaWhite", false)
    }

    function test_a_deck_columns_data() {
        return [{ tag: "1050", width: 1050 }, { tag: "1280", width: 1280 }, { tag: "1920", width: 1920 }]
    }

    function test_a_deck_columns(data) {
        PlayerFixture.setQueue(testCase.songs, 0)
        const page = createTemporaryObject(desktopPage, stage, { width: data.width, height: 700 })
        verify(TestFrames.waitForFrame(page))
        const play = findChild(page, "deckPlayPauseButton")
        const queue = findChild(page, "deckQueueButton")
        const collapse = findChild(page, "deckCollapseButton")
        const slider = findChild(page, "deckSlider")
        fuzzyCompare(centreX(play, page), data.width / 2, 1, "the transport sits in the middle")
        fuzzyCompare(centreX(slider, page), data.width / 2, 1, "so does the progress row")
        fuzzyCompare(queue.mapToItem(page, queue.width, 0).x, data.width - 26, 1,
                     "the right column ends at the padding")
        fuzzyCompare(collapse.mapToItem(page, 0, 0).x, 26, 1, "the left column starts at it")
    }

    function test_b_an_empty_player_disables_the_deck_popovers_and_the_lyric_tools() {
        PlayerFixture.clearQueue()
        const page = createTemporaryObject(desktopPage, stage, { width: 1280, height: 800 })
        verify(TestFrames.waitForFrame(page))
        for (const name of ["deckQueueMode", "deckVolume"]) {
            const attach = findChild(page, name)
            verify(!attach.enabled, name)
            // The pop-over opens on the release itself, if at all.
            mouseClick(attach)
            verify(!attach.popover.opened, name + " opens nothing")
        }
        for (const name of ["manualLyricSearchButton", "lyricOffsetButton"])
            verify(!findChild(page, name).actionable, name)
        // The times follow the next progress sample after the clear.
        tryCompare(findChild(page, "deckDuration"), "text", "00:00")
        tryCompare(findChild(page, "deckPosition"), "text", "00:00")

        // With a queue the same click opens it.
        PlayerFixture.setQueue(testCase.songs, 0)
        const mode = findChild(page, "deckQueueMode")
        mouseClick(mode)
        tryVerify(() => mode.popover.opened, 2000)
        mode.popover.close()
        tryVerify(() => !mode.popover.opened, 2000)
    }

    function test_c_the_lyric_views_follow_the_shown_item() {
        PlayerFixture.clearQueue()
        const page = createTemporaryObject(desktopPageForItem, stage, { width: 1280, height: 800 })
        // Before the page's own queue is published, the shown item is the route's.
        const panel = findChild(page, "desktopLyricPanel")
        verify(panel.currentItem !== null, "the lyric panel has the route's item")
        compare(panel.currentItem.title, "路由里的歌")
        verify(findChild(page, "manualLyricSearchButton").actionable)
        tryCompare(Player, "hasQueue", true)
    }

    function test_d_hearts() {
        for (const liked of [false, true]) {
            const bar = createTemporaryObject(barHeart, stage, { isLiked: liked, action: () => {} })
            compare(bar.tooltip, "我喜欢")
            compare(bar.iconSize, 20)
            if (liked)
                verify(Qt.colorEqual(bar.iconColor, "#F33939"), String(bar.iconColor))
        }
        const cases = [
            { liked: true, enabled: true, colour: Qt.color("#F33939") },
            { liked: false, enabled: true,
              colour: ComponentRules.withOpacity(Theme.scheme.onSurface, 0.55) },
            { liked: true, enabled: false,
              colour: ComponentRules.withOpacity(Theme.scheme.onSurface, 0.28) },
        ]
        for (const c of cases) {
            const heart = createTemporaryObject(iconHeart, stage,
                                                { isLiked: c.liked, likeEnabled: c.enabled, action: () => {} })
            verify(Qt.colorEqual(heart.iconColor, c.colour), JSON.stringify(c) + " " + heart.iconColor)
            compare(heart.tooltip, "我喜欢")
        }
        // Every screen draws the same heart.
        PlayerFixture.setQueue(testCase.songs, 0)
        const header = createTemporaryObject(trackHeader, stage, { liked: true })
        verify(Qt.colorEqual(findChild(header, "likeButton").iconColor, "#F33939"))
        const page = createTemporaryObject(desktopPage, stage, { width: 1280, height: 800 })
        verify(Qt.colorEqual(findChild(page, "deckLikeButton").selectedColor, "#F33939"))
        const strip = createTemporaryObject(playerBar, stage, { width: 1200 })
        const stripHeart = findChild(strip, "playerBarLike")
        verify(Qt.colorEqual(stripHeart.selectedColor, "#F33939"))
        compare(stripHeart.tooltip, "我喜欢")
    }

    function test_e_covers_while_loading_and_failing_data() {
        return [
            { tag: "desktop, loading", component: desktopArtwork, address: "http://covers.invalid/slow" },
            { tag: "desktop, no cover", component: desktopArtwork, address: "" },
            { tag: "compact, loading", component: compactArtwork, address: "http://covers.invalid/slow" },
            { tag: "compact, no cover", component: compactArtwork, address: "" },
        ]
    }

    function test_e_covers_while_loading_and_failing(data) {
        Theme.use("frostTeaWhite", true)
        // The see-through fallback shows the dark theme's colours once the move to it has ended.
        tryVerify(() => !Theme.animating, 3000)
        const art = createTemporaryObject(data.component, stage, { coverUrl: data.address })
        verify(data.address === "" ? art.image.failed : art.image.loading)
        verify(findChild(art, "artworkFallback").visible)
        verify(TestFrames.waitForFrame(art))
        const picture = grabImage(art)
        // Off the centre's note: the fallback's gradient, never a bright box in the dark.
        const ground = Qt.color(picture.pixel(art.width / 2, art.height * 0.85))
        const box = Qt.color("#F3F6FB")
        verify(Math.abs(ground.r - box.r) + Math.abs(ground.g - box.g) + Math.abs(ground.b - box.b) > 0.15,
               "the image's own light box shows: " + ground)
    }

    function test_f_the_collection_sheet_keeps_the_item_it_opened_with() {
        PlayerFixture.setQueue(testCase.songs, 0)
        const page = createTemporaryObject(compactPage, stage, { width: 800, height: 700 })
        verify(TestFrames.waitForFrame(page))
        page.openCollectionSheet()
        compare(page.collectionSheet.model.item.title, "晴天")
        PlayerFixture.setQueue(testCase.songs, 1)
        tryCompare(page.bridge, "title", "海底")
        compare(page.collectionSheet.model.item.title, "晴天", "playback moving on changes nothing")
        page.collectionSheet.sheet.close()
        tryVerify(() => !page.collectionSheet.opened, 2000)
    }

    function test_f_a_screen_reader_finds_every_control_of_the_compact_page() {
        PlayerFixture.setQueue(testCase.songs, 0)
        const page = createTemporaryObject(compactPage, stage, { width: 800, height: 700 })
        verify(TestFrames.waitForFrame(page))
        tryCompare(page.bridge, "title", "晴天")
        compare(TestAccessibility.unusableControls(page), [])
    }

    // A keyboard user goes round the compact page more than once: every round reaches the
    // same controls, the pages' own among them.
    function test_f_tab_goes_round_every_control_of_the_compact_page() {
        PlayerFixture.setQueue(testCase.songs, 0)
        const page = createTemporaryObject(compactPage, stage, { width: 800, height: 700 })
        verify(TestFrames.waitForFrame(page))
        tryCompare(page.bridge, "title", "晴天")
        page.forceActiveFocus()
        const focused = () => testCase.Window.window.activeFocusItem
        keyClick(Qt.Key_Tab)
        const first = focused()
        const round = [first]
        for (keyClick(Qt.Key_Tab); focused() !== first && round.length < 40; keyClick(Qt.Key_Tab))
            round.push(focused())
        verify(round.length < 40, "Tab never came back to where it started")
        verify(round.indexOf(findChild(page, "playPauseButton")) >= 0, "the play button was passed over")
        for (let i = 1; i < round.length; ++i) {
            keyClick(Qt.Key_Tab)
            compare(focused(), round[i], "the second round's stop " + i)
        }
    }

    function test_g_the_compact_slider_takes_the_theme() {
        for (const dark of [false, true]) {
            Theme.use("frostTeaWhite", dark)
            const section = createTemporaryObject(progressSection, stage)
            section.durationMs = 200000
            section.positionMs = 50000
            section.enabled = true
            compare(findChild(section, "progressFill").color, Theme.scheme.primary)
            compare(findChild(section, "progressThumb").color, Theme.scheme.primary)
            section.enabled = false
            compare(findChild(section, "progressThumb").color,
                    ComponentRules.withOpacity(Theme.scheme.onSurface, 0.28))
        }
    }

    function test_h_the_glass_follows_the_bar_when_it_moves() {
        const scene = createTemporaryObject(glassStage, stage)
        const source = findChild(scene.bar, "glassSource")
        tryVerify(() => source.sourceRect.y === 500, 1000)
        scene.holder.y = 420 // a vertical resize
        tryVerify(() => source.sourceRect.y === 420, 1000, "the bar's new place")
        scene.holder.shift.y = 7 // the collapse's translation
        tryVerify(() => source.sourceRect.y === 427, 1000, "the translated place")
    }

    function test_i_badged_glyphs_leave_room_for_their_digits_data() {
        return [{ tag: "40, 24", text: "40", size: 24 }, { tag: "40, 26", text: "40", size: 26 },
                { tag: "999+, 26", text: "999+", size: 26 }, { tag: "7, 24", text: "7", size: 24 }]
    }

    function test_i_badged_glyphs_leave_room_for_their_digits(data) {
        const holder = createTemporaryObject(badged, stage)
        holder.button.badgeText = data.text
        holder.button.badgedIconSize = data.size
        compare(findChild(holder.button, "badgedButtonIcon").size, data.size)
        const badge = holder.button.badge
        verify(badge.visible)
        // The glyph alone: nothing of it may lie under the digits.
        badge.visible = false
        verify(TestFrames.waitForFrame(holder))
        const glyph = grabImage(holder)
        const label = badge.children[0]
        const area = label.mapToItem(holder, 0, 0, label.width, label.height)
        let inked = 0
        for (let y = Math.max(0, Math.floor(area.y)); y < Math.min(40, Math.ceil(area.y + area.height)); ++y) {
            for (let x = Math.max(0, Math.floor(area.x)); x < Math.min(40, Math.ceil(area.x + area.width)); ++x) {
                if (Qt.color(glyph.pixel(x, y)).hslLightness < 0.8)
                    ++inked
            }
        }
        compare(inked, 0, "glyph pixels under the badge's digits")
    }

    function flight() {
        const items = stage.Window.window.contentItem.children
        for (let i = 0; i < items.length; ++i) {
            if (items[i].objectName === "sharedElementFlight")
                return items[i]
        }
        return null
    }

    // The flight's last place, kept after it has landed and gone.
    function watch(item) {
        const seen = { item: item, x: item.x, y: item.y, width: item.width }
        item.progressChanged.connect(() => {
            seen.x = item.x
            seen.y = item.y
            seen.width = item.width
        })
        return seen
    }

    function test_k_the_cover_flies_between_the_mini_player_and_the_compact_page() {
        PlayerFixture.setQueue(testCase.songs, 0)
        const mini = findChild(createTemporaryObject(miniCover, stage), "miniArtwork")
        const holder = createTemporaryObject(routeHolder, stage)
        const big = findChild(holder.page, "compactArtworkElement")

        tryVerify(() => flight() !== null, 1000, "the page's coming in starts a flight")
        let flying = watch(flight())
        verify(flying.item.from === mini && flying.item.to === big)
        verify(mini.flightHidden, "the mini player's cover is hidden while its picture flies")
        tryVerify(() => flight() === null, 1500, "the flight lands")
        fuzzyCompare(flying.width, big.width, 1, "on the page's cover")
        fuzzyCompare(flying.x, big.mapToItem(null, 0, 0).x, 1)
        verify(!mini.flightHidden)

        holder.entry = { entering: false, leaving: true }
        verify(flight() !== null, "the page's leaving flies it back")
        flying = watch(flight())
        verify(flying.item.from === big && flying.item.to === mini)
        tryVerify(() => flight() === null, 1500)
        fuzzyCompare(flying.width, mini.width, 1, "down to the mini player's cover")
        fuzzyCompare(flying.y, mini.mapToItem(null, 0, 0).y, 1)

        // A cover on another swipe page stays where it is.
        const second = createTemporaryObject(routeHolder, stage, { entry: { entering: false, leaving: false } })
        const aside = findChild(second.page, "compactArtworkElement")
        second.page.pager.setCurrentIndex(2)
        tryVerify(() => aside.mapToItem(second, aside.width / 2, 0).x < 0, 2000, "the swipe ends")
        // The leaving flight starts at once or never.
        second.entry = { entering: false, leaving: true }
        compare(flight(), null, "no flight from the lyric page")
    }

    function test_j_a_window_moves_only_after_three_pixels() {
        const area = createTemporaryObject(dragArea, stage)
        moveSpy.target = area
        maximizeSpy.target = area
        moveSpy.clear()
        mousePress(area, 50, 20)
        mouseMove(area, 52, 22, -1, Qt.LeftButton)
        compare(moveSpy.count, 0, "a press and a small slip start no move")
        mouseMove(area, 54, 20, -1, Qt.LeftButton)
        mouseMove(area, 80, 20, -1, Qt.LeftButton)
        compare(moveSpy.count, 1, "the move starts once")
        mouseRelease(area, 80, 20)
        mouseDoubleClickSequence(area, 50, 20)
        compare(maximizeSpy.count, 1)
        compare(moveSpy.count, 1, "a double click moves nothing")
        // The player page's top bar uses the same strip.
        PlayerFixture.setQueue(testCase.songs, 0)
        const page = createTemporaryObject(desktopPage, stage, { width: 1280, height: 800 })
        compare(findChild(page, "playerTopBarDragArea").moveThreshold, 3)
    }
}
