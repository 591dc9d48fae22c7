import QtQuick
import QtTest
import Varnette
import VarnetteTest
import VarnetteTest.Settings

// The cache page over the three real file caches holding data: the ring and the sizes, saved as
// screenshots in both themes.
TestCase {
    id: testCase
    name: "CachePage"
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
            active: false
            sourceComponent: CacheSettingsPage {
                route: ({})
            }
        }
        OverlayHost {}
    }

    function shoot(name) {
        const path = SettingsFixture.screenshotPath(name)
        if (path !== "")
            grabImage(frame).save(path)
    }

    function test_a_the_ring_of_three_caches() {
        verify(SettingsFixture.fillCaches(2400000, 5200000, 900000))
        loader.active = true
        const button = findChild(loader.item, "clearButton")
        tryCompare(button, "text", "清空所选缓存 8.1 MB", 5000)
        verify(button.enabled)
        compare(TestAccessibility.unusableControls(loader.item), [],
                "a screen reader finds each cache's check box")
        verify(TestFrames.waitForStill(frame)) // the ring's sections grow over 800 ms
        for (const dark of [false, true]) {
            Theme.use("frostTeaWhite", dark)
            verify(TestFrames.waitForStill(frame))
            shoot("settings_cache_filled" + (dark ? "_dark" : "_light"))
        }
        Theme.use("frostTeaWhite", false)
        loader.active = false
    }
}
