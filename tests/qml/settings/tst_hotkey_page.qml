import QtQuick
import QtTest
import Varnette
import VarnetteTest
import VarnetteTest.Settings

// The hot-key page over a real controller: keys pressed on the X display with xdotool reach
// the recorder, a save stores them, and a combination another program holds is reported.
TestCase {
    id: testCase
    name: "HotkeyPage"
    width: 900
    height: 720
    when: windowShown
    visible: true

    Item {
        id: frame
        width: testCase.width
        height: testCase.height
        // Made once the fixture's container is set, so the page attaches to it.
        Loader {
            id: loader
            anchors.fill: parent
            active: false
            sourceComponent: HotkeySettingsPage {
                route: ({})
            }
        }
        OverlayHost {}
    }

    readonly property var page: loader.item

    function shoot(name) {
        verify(TestFrames.waitForStill(frame), name)
        const path = SettingsFixture.screenshotPath(name)
        if (path !== "")
            grabImage(frame).save(path)
    }

    function test_a_recorded_keys_are_saved() {
        // Ensure the fixture (and its container) exists before the bridge needs it.
        verify(SettingsFixture.storedBinding(0) !== "")
        loader.active = true
        tryVerify(() => loader.item !== null)
        tryVerify(() => page.bridge.rows.length === 4)
        verify(page.bridge.available)
        page.bridge.openSheet(3)
        tryVerify(() => page.bridge.pendingKeys.length === 3, 3000)
        verify(TestFrames.waitForStill(frame))
        testCase.Window.window.requestActivate()
        tryVerify(() => testCase.Window.window.active, 3000)
        verify(SettingsFixture.sendKeys("ctrl+shift+k"))
        tryCompare(page.bridge, "pendingKeys", ["Ctrl", "Shift", "K"], 3000)
        shoot("settings_hotkey_sheet")
        page.bridge.save()
        tryCompare(page.bridge, "editing", -1, 3000)
        compare(SettingsFixture.storedBinding(3), "458766 control+shift enabled")
    }

    function test_b_a_held_combination_is_reported() {
        SettingsFixture.refuseTrials()
        const before = SettingsFixture.storedBinding(1)
        page.bridge.openSheet(1)
        verify(TestFrames.waitForStill(frame))
        verify(SettingsFixture.sendKeys("ctrl+alt+j"))
        tryCompare(page.bridge, "pendingKeys", ["Ctrl", "Alt", "J"], 3000)
        page.bridge.save()
        tryVerify(() => !page.bridge.busy, 3000)
        compare(page.bridge.editing, 1)
        compare(SettingsFixture.storedBinding(1), before)
        page.bridge.closeSheet()
        verify(TestFrames.waitForStill(frame))
    }

    function test_c_screenshots() {
        for (const dark of [false, true]) {
            Theme.use("frostTeaWhite", dark)
            shoot("settings_hotkeys" + (dark ? "_dark" : "_light"))
        }
        Theme.use("frostTeaWhite", false)
        verify(TestFrames.waitForStill(frame))
    }
}
