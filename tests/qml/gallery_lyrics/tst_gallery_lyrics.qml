import QtQuick
import QtTest
import Varnette
import VarnetteTest
import VarnetteTest.Gallery
import VarnetteTest.Lyrics

// The lyric views in a desktop player page and in the compact lyric page, with synchronised
// Chinese lyrics and the current line swept, the offset and the search sheets open, and the
// error status, in the light and dark themes.
TestCase {
    id: testCase
    name: "GalleryLyrics"
    width: 1100
    height: 820
    when: windowShown
    visible: true

    readonly property var song: LyricsFixture.item("【官方MV】《晴天》 周杰伦", "BV1gallery")
    readonly property string lyrics: [
        "[00:00.00]晴天 - 周杰伦",
        "[00:27.00]故事的小黄花", "[00:27.00]The little yellow flower of the story",
        "[00:30.50]从出生那年就飘着", "[00:30.50]Has been floating since the year I was born",
        "[00:34.00]童年的荡秋千", "[00:34.00]The swing of childhood",
        "[00:37.20]随记忆一直晃到现在", "[00:37.20]Sways with memory until now",
        "[00:41.00]Re So So Si Do Si La",
        "[00:44.50]So La Si Si Si Si La Si La So",
        "[00:48.00]吹着前奏望着天空", "[00:48.00]Blowing the prelude, looking at the sky",
        "[00:51.50]我想起花瓣试着掉落",
        "[00:55.00]为你翘课的那一天",
        "[00:58.50]花落的那一天",
        "[01:02.00]教室的那一间",
        "[01:05.50]我怎么看不见",
        "[01:09.00]消失的下雨天",
        "[01:12.50]我好想再淋一遍"
    ].join("\n")

    Rectangle {
        id: desktopPage
        width: testCase.width
        height: testCase.height
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.dark ? "#26313a" : "#dfe9ee" }
            GradientStop { position: 1; color: Theme.data.pageBackground }
        }

        Rectangle {
            id: cover
            x: 90
            y: 120
            width: 320
            height: 320
            radius: 16
            gradient: Gradient {
                GradientStop { position: 0; color: "#7fb2c9" }
                GradientStop { position: 1; color: "#3d6b86" }
            }
            AppIcon { anchors.centerIn: parent; name: "music_note"; size: 96; color: "#e8f3f8" }
        }
        Column {
            x: cover.x
            anchors.top: cover.bottom
            anchors.topMargin: 24
            width: cover.width
            spacing: 6
            Text {
                width: parent.width
                text: "【官方MV】《晴天》 周杰伦"
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: Theme.fontFamily
                font.pixelSize: Theme.text.titleLarge.fontSize
                font.bold: true
                color: Theme.scheme.onSurface
            }
            Text {
                text: "周杰伦 · 叶惠美"
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: Theme.text.bodyMedium.fontSize
                color: Theme.scheme.onSurfaceVariant
            }
        }

        PlayerLyricPanel {
            id: desktopPanel
            x: 470
            y: 100
            width: 540
            height: 360
            variant: "desktop"
            currentItem: testCase.song
            accentColor: "#3d8bb0"
        }
        // The page's lyric tool rail.
        Column {
            x: desktopPanel.x + desktopPanel.width + 14
            y: desktopPanel.y + 120
            spacing: 10
            BarIconButton {
                icon: "search"
                tooltip: "手动匹配歌词"
                action: () => desktopSearch.show(desktopPanel.controller.searchKeyword())
            }
            BarIconButton {
                icon: "hourglass_empty"
                tooltip: "歌词偏移"
                action: () => desktopOffset.show()
            }
        }

        // The control deck, drawn for the scene only.
        Column {
            x: 90
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 48
            width: parent.width - 180
            spacing: 14
            Rectangle {
                width: parent.width
                height: 4
                radius: 2
                color: Theme.scheme.surfaceContainerHighest
                Rectangle { width: parent.width * 0.19; height: parent.height; radius: 2; color: Theme.scheme.primary }
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 28
                AppIcon { name: "skip_previous"; size: 34; color: Theme.scheme.onSurface }
                Rectangle {
                    width: 56; height: 56; radius: 28; color: Theme.scheme.primary
                    anchors.verticalCenter: parent.verticalCenter
                    AppIcon { anchors.centerIn: parent; name: "pause"; size: 32; color: Theme.scheme.onPrimary }
                }
                AppIcon { name: "skip_next"; size: 34; color: Theme.scheme.onSurface }
            }
        }

        LyricSearchSheet { id: desktopSearch }
        LyricOffsetSheet { id: desktopOffset }
        // One host at a time: sheets go to the shown page's.
        Loader { anchors.fill: parent; active: desktopPage.visible; sourceComponent: OverlayHost {} }
    }

    Rectangle {
        id: compactPage
        visible: false
        width: 400
        height: testCase.height
        color: Theme.data.pageBackground

        Text {
            id: compactTitle
            x: 20
            y: 18
            width: parent.width - 40
            text: "晴天"
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.text.titleMedium.fontSize
            font.bold: true
            color: Theme.scheme.onSurface
        }
        PlayerLyricPage {
            id: compactLyrics
            anchors.top: compactTitle.bottom
            anchors.topMargin: 12
            anchors.bottom: parent.bottom
            width: parent.width
            currentItem: testCase.song
            accentColor: "#3d8bb0"
        }
        Loader { anchors.fill: parent; active: compactPage.visible; sourceComponent: OverlayHost {} }
    }

    function shoot(item, name) {
        verify(TestFrames.waitForStill(item), name)
        const path = GalleryFixture.screenshotPath(name)
        if (path !== "")
            grabImage(item).save(path)
    }

    function showLyricsAt(positionMs) {
        desktopPanel.durationMs = 269000
        desktopPanel.positionMs = positionMs
        compactLyrics.durationMs = 269000
        compactLyrics.positionMs = positionMs
    }

    function test_a_desktop_and_compact_lyrics_light_and_dark() {
        LyricsFixture.setLyrics("晴天", lyrics)
        LyricsFixture.play(song)
        tryCompare(desktopPanel.controller, "status", "lyrics", 3000)
        showLyricsAt(39500)
        for (const dark of [false, true]) {
            const suffix = dark ? "_dark" : "_light"
            Theme.use("frostTeaWhite", dark)
            desktopPage.visible = true
            compactPage.visible = false
            shoot(desktopPage, "lyrics_desktop_player" + suffix)

            desktopOffset.show()
            shoot(desktopPage, "lyrics_offset_sheet_desktop" + suffix)
            desktopOffset.close()
            tryVerify(() => !desktopOffset.opened)

            desktopSearch.show(desktopPanel.controller.searchKeyword())
            tryVerify(() => desktopSearch.sheet.revealed === 1, 2000)
            shoot(desktopPage, "lyrics_search_sheet_desktop" + suffix)
            desktopSearch.close()
            tryVerify(() => !desktopSearch.opened)

            desktopPage.visible = false
            compactPage.visible = true
            shoot(compactPage, "lyrics_compact_page" + suffix)

            compactLyrics.offsetSheet.show()
            shoot(compactPage, "lyrics_offset_sheet_compact" + suffix)
            compactLyrics.offsetSheet.close()
            tryVerify(() => !compactLyrics.offsetSheet.opened)

            compactLyrics.searchSheet.show(compactLyrics.panel.controller.searchKeyword())
            tryVerify(() => compactLyrics.searchSheet.sheet.revealed === 1, 2000)
            shoot(compactPage, "lyrics_search_sheet_compact" + suffix)
            compactLyrics.searchSheet.close()
            tryVerify(() => !compactLyrics.searchSheet.opened)
        }
        Theme.use("frostTeaWhite", false)
        desktopPage.visible = true
        compactPage.visible = false
        verify(TestFrames.waitForStill(desktopPage))
    }

    function test_b_error_status_light_and_dark() {
        const other = LyricsFixture.item("《雨天》", "BV1rainy")
        desktopPanel.currentItem = other
        compactLyrics.currentItem = other
        LyricsFixture.setLyricFailure("Connection refused")
        LyricsFixture.play(other)
        tryCompare(desktopPanel.controller, "status", "error", 3000)
        for (const dark of [false, true]) {
            const suffix = dark ? "_dark" : "_light"
            Theme.use("frostTeaWhite", dark)
            desktopPage.visible = true
            compactPage.visible = false
            shoot(desktopPage, "lyrics_desktop_error" + suffix)
            desktopPage.visible = false
            compactPage.visible = true
            shoot(compactPage, "lyrics_compact_error" + suffix)
        }
        LyricsFixture.setLyricFailure("")
        Theme.use("frostTeaWhite", false)
        desktopPage.visible = true
        compactPage.visible = false
        verify(TestFrames.waitForStill(desktopPage))
    }
}
