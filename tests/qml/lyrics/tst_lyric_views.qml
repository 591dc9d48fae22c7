import QtQuick
import QtTest
import Varnette
import VarnetteTest
import VarnetteTest.Lyrics

// The lyric panel, page and sheets over a real lyrics controller with scripted services.
TestCase {
    id: testCase
    name: "LyricViews"
    width: 1000
    height: 700
    when: windowShown
    visible: true

    property var seeks: []
    property var song: LyricsFixture.item("《晴天》 官方MV", "BV1sunny")

    PlayerLyricPanel {
        id: panel
        width: 560
        height: 360
        variant: "desktop"
        onSeek: positionMs => testCase.seeks.push(positionMs)
    }
    PlayerLyricPage {
        id: page
        x: 580
        width: 400
        height: 700
        onSeek: positionMs => testCase.seeks.push(positionMs)
    }

    function init() {
        seeks = []
        LyricsFixture.setLyricFailure("")
        LyricsFixture.setSearchDelay(1)
        LyricsFixture.play(null)
        panel.currentItem = null
        page.currentItem = null
        panel.durationMs = 0
        panel.positionMs = 0
    }

    function test_a_every_status_for_its_own_item() {
        compare(panel.controller.status, "empty")
        compare(panel.controller.statusTitle, "还没有播放内容")
        compare(page.panel.controller.statusTitle, "还没有选择播放内容")
        verify(!findChild(page, "lyricToolbar").visible)

        // A page handed an item the player does not play is preparing.
        page.currentItem = song
        compare(page.panel.controller.status, "preparing")
        compare(page.panel.controller.statusTitle, "正在准备歌词")
        verify(findChild(page, "lyricToolbar").visible)

        LyricsFixture.setSearchDelay(250)
        panel.currentItem = song
        LyricsFixture.play(song)
        compare(panel.controller.status, "loading")
        compare(panel.controller.statusMessage, "正在从 Tunelink 匹配当前歌曲。")
        tryCompare(panel.controller, "status", "noLyrics", 2000)
        compare(panel.controller.statusTitle, "暂无歌词")
        compare(page.panel.controller.statusMessage, "没有匹配到当前分 P 的歌词。")

        const other = LyricsFixture.item("《雨天》", "BV1rain")
        LyricsFixture.setSearchDelay(1)
        LyricsFixture.setLyricFailure("timed out")
        LyricsFixture.play(other)
        // The panel's item is no longer the state's: never the other item's status.
        compare(panel.controller.status, "preparing")
        panel.currentItem = other
        tryCompare(panel.controller, "status", "error", 2000)
        compare(panel.controller.statusMessage, "Tunelink 歌词请求失败：timed out")
        const buttons = TestItems.findAll(panel, "lyricStatusButton").filter(button => button.visible)
        compare(buttons.length, 2)
        compare(buttons[0].text, "重试")
        compare(buttons[1].text, "设置")

        LyricsFixture.setLyricFailure("")
        LyricsFixture.setLyrics("雨天", "[00:01.00]雨一直下")
        mouseClick(buttons[0])
        tryCompare(panel.controller, "status", "lyrics", 2000)
    }

    function test_b_offset_moves_the_current_line_and_a_tap_seeks_to_its_time() {
        LyricsFixture.setLyrics("晴天", "[00:10.00][00:05.00]故事的小黄花\n[00:05.00]A little yellow flower\n[00:20.00]从出生那年就飘着")
        panel.currentItem = song
        LyricsFixture.play(song)
        tryCompare(panel.controller, "status", "lyrics", 2000)
        const view = panel.controller.view
        compare(view.lines.rowCount(), 3)
        panel.positionMs = 9400
        compare(view.currentIndex, 0)

        const list = findChild(panel, "lyricView")
        const line = list.itemAtIndex(2)
        verify(line !== null)
        compare(TestAccessibility.unusableControls(panel), [], "a screen reader finds the lines")
        mouseClick(line)
        // The tap seeks to the line's own time, without the offset.
        compare(seeks, [20000])

        page.currentItem = song
        page.offsetSheet.show()
        tryVerify(() => page.offsetSheet.sheet.revealed === 1, 2000)
        const plus = findChild(page.offsetSheet.sheet, "lyricOffsetPlus")
        verify(plus !== null)
        mouseClick(plus)
        tryCompare(panel.controller.view, "offsetMs", 500)
        compare(LyricsFixture.offsetMs(), 500)
        compare(view.currentIndex, 0)
        // With +500 ms the line at 10.0 s is current at 9.5 s.
        panel.positionMs = 9500
        compare(view.currentIndex, 1)

        // Four presses from zero read +2.0s, a press of minus from there +1.5s.
        for (let press = 0; press < 3; ++press)
            mouseClick(plus)
        const text = findChild(page.offsetSheet.sheet, "lyricOffsetText")
        tryCompare(text, "text", "+2.0s")
        mouseClick(findChild(page.offsetSheet.sheet, "lyricOffsetMinus"))
        tryCompare(text, "text", "+1.5s")
        page.offsetSheet.close()
        tryVerify(() => !page.offsetSheet.opened)
    }

    function test_c_the_manual_search_applies_a_hit_and_closes() {
        const song = LyricsFixture.item("七里香", "BV1qlx")
        panel.currentItem = song
        page.currentItem = song
        LyricsFixture.play(song)
        tryCompare(panel.controller, "status", "noLyrics", 2000)
        const searches = LyricsFixture.searchCount()
        page.searchSheet.show(page.panel.controller.searchKeyword())
        tryVerify(() => LyricsFixture.searchCount() === searches + 1, 2000)
        compare(LyricsFixture.lastSearchKeyword(), "七里香")
        compare(LyricsFixture.lastSearchSite(), "netease")
        const results = findChild(page.searchSheet.sheet, "lyricSearchResults")
        tryVerify(() => results !== null && results.visible && results.count === 2, 2000)
        tryVerify(() => page.searchSheet.sheet.revealed === 1, 2000)

        // The service menu's list takes the theme's colours, not the style's.
        const menu = findChild(page.searchSheet.sheet, "lyricServerMenu")
        menu.popup.open()
        tryVerify(() => menu.popup.opened, 2000)
        verify(Qt.colorEqual(menu.popup.background.color, Theme.scheme.surfaceContainerHigh),
               String(menu.popup.background.color))
        const chosen = findChild(menu.popup.contentItem, "lyricServerRow")
        verify(chosen !== null)
        verify(Qt.colorEqual(chosen.contentItem.color,
                             ComponentRules.menuRowColor(Theme.scheme, chosen.index === menu.currentIndex)))
        menu.popup.close()
        tryVerify(() => !menu.popup.visible, 2000)

        LyricsFixture.setLyrics("七里香-2", "[00:01.00]窗外的麻雀")
        const row = results.itemAtIndex(1)
        mouseClick(row)
        tryVerify(() => !page.searchSheet.opened, 2000)
        compare(panel.controller.status, "lyrics")
        compare(panel.controller.view.lines.rowCount(), 1)
    }
}
