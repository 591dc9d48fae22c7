import QtQuick
import QtTest
import Varnette
import VarnetteTest
import VarnetteTest.Settings

// The hot-key page over the real X11 service while another X client holds Ctrl+Alt+J. That
// client grabbed it with NumLock off only, as many programs do, so with NumLock on xdotool's
// press still reaches the recorder; the page's trial registration, which covers every lock
// state, then meets the other client's grab.
TestCase {
    id: testCase
    name: "HotkeyConflictX11"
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
            sourceComponent: HotkeySettingsPage {
                route: ({})
            }
        }
        OverlayHost {}
    }

    readonly property var page: loader.item

    function cleanupTestCase() {
        SettingsFixture.releaseHeld()
        SettingsFixture.setNumLock(false)
    }

    function test_a_combination_another_client_holds_is_reported_and_not_stored() {
        verify(SettingsFixture.storedBinding(1) !== "")
        loader.active = true
        tryVerify(() => loader.item !== null)
        verify(page.bridge.available, "the X11 service runs on this display")
        verify(SettingsFixture.holdControlAlt("j"))
        verify(SettingsFixture.setNumLock(true))
        const before = SettingsFixture.storedBinding(1)

        page.bridge.openSheet(1)
        verify(TestFrames.waitForStill(frame))
        testCase.Window.window.requestActivate()
        tryVerify(() => testCase.Window.window.active, 3000)
        verify(SettingsFixture.sendKeys("ctrl+alt+j"))
        tryCompare(page.bridge, "pendingKeys", ["Ctrl", "Alt", "J"], 3000)
        page.bridge.save()
        tryVerify(() => ToastQueue.current.startsWith("该组合键不可用："), 3000)
        verify(ToastQueue.current.indexOf("another program") > 0, ToastQueue.current)
        compare(page.bridge.editing, 1, "the sheet stays open")
        compare(SettingsFixture.storedBinding(1), before)

        // Once the other program lets go, the same combination is taken.
        SettingsFixture.releaseHeld()
        page.bridge.save()
        tryCompare(page.bridge, "editing", -1, 3000)
        compare(SettingsFixture.storedBinding(1), "458765 control+alt enabled")
    }
}
