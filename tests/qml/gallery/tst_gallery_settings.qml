import QtQuick
import QtTest
import Varnette
import VarnetteTest
import VarnetteTest.Gallery

// The settings hub and its theme, player, cache and About pages, and the update dialog, in the
// light and dark themes.
TestCase {
    id: testCase
    name: "GallerySettings"
    width: 900
    height: 720
    when: windowShown
    visible: true

    Item {
        id: frame
        width: testCase.width
        height: testCase.height

        Loader {
            id: loader
            anchors.fill: parent
        }
        OverlayHost {}
    }

    Component {
        id: hub
        SettingPage { route: ({}) }
    }
    Component {
        id: theme
        ThemeSettingsPage { route: ({}) }
    }
    Component {
        id: player
        PlayerSettingsPage { route: ({}) }
    }
    Component {
        id: cache
        CacheSettingsPage { route: ({}) }
    }
    Component {
        id: about
        AboutSettingsPage { route: ({}) }
    }
    Component {
        id: update
        Item {
            AboutSettingsPage {
                anchors.fill: parent
                route: ({})
            }
            UpdateDialog {
                title: "Varnette 1.3.0：歌词与 <i>WebDAV</i> 改进"
                notes: "- 新增 WebDAV 备份列表的删除确认\n- 修复导入时同名歌单被覆盖的问题\n- <script>alert(1)</script> 原样显示"
            }
        }
    }

    function shoot(name) {
        verify(TestFrames.waitForStill(frame), name)
        const path = GalleryFixture.screenshotPath(name)
        if (path !== "")
            grabImage(frame).save(path)
    }

    function test_a_screenshots_light_and_dark() {
        const pages = [["settings_hub", hub], ["settings_theme", theme], ["settings_player", player],
                       ["settings_cache", cache], ["settings_about", about],
                       ["settings_update_dialog", update]]
        for (const dark of [false, true]) {
            Theme.use("frostTeaWhite", dark)
            for (const [name, component] of pages) {
                loader.sourceComponent = component
                shoot(name + (dark ? "_dark" : "_light"))
            }
        }
        loader.sourceComponent = null
        Theme.use("frostTeaWhite", false)
        verify(TestFrames.waitForStill(frame))
    }
}
