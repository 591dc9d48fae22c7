import QtQuick
import QtTest
import Varnette
import VarnetteTest
import VarnetteTest.Settings

// The narrow shell's silent update check over a loopback release feed (the application is
// 1.2.9): once, at least 600 ms after the shell is drawn, only while the shell is still shown,
// and without a word unless a newer release the user has not answered is out.
TestCase {
    id: testCase
    name: "SilentUpdateCheck"
    width: 640
    height: 520
    when: windowShown
    visible: true

    Component {
        id: shell
        Item {
            readonly property alias check: check
            readonly property alias tab: tab
            readonly property alias back: back
            readonly property alias page: page
            width: testCase.width
            height: testCase.height
            // A page's rows beneath the dialog, tapped as a list row is.
            Item {
                id: page
                property int taps: 0
                anchors.fill: parent
                TapHandler { onTapped: page.taps++ }
            }
            // Controls beneath the dialog's backdrop, as the narrow shell and its pages have
            // them: a tab and a back arrow.
            Item {
                id: tab
                property int taps: 0
                x: 40
                y: parent.height - 70
                width: 120
                height: 60
                TapHandler { onTapped: tab.taps++ }
            }
            BarIconButton {
                id: back
                property int clicks: 0
                x: 10
                y: 10
                icon: "arrow_back"
                action: () => clicks++
            }
            SilentUpdateCheck {
                id: check
                anchors.fill: parent
            }
        }
    }

    function findText(item, text) {
        if (!item || !item.children)
            return null
        if (item.text === text && item.visible)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = findText(item.children[i], text)
            if (found)
                return found
        }
        return null
    }

    // A later shell's check: its delay starts after that of every shell before it and is as
    // long, so once its dialog shows, an earlier check that was to ask has asked, and what it
    // was answered has been read.
    function laterShellChecked() {
        SettingsFixture.serveRelease('{"tag_name": "v9.0.0"}')
        const later = createTemporaryObject(shell, testCase)
        tryVerify(() => later.check.prompt.dialogShown, 5000)
        compare(later.check.prompt.title, "发现新版本 v9.0.0")
    }

    function init() {
        SettingsFixture.setDismissedTag("")
        tryVerify(() => ToastQueue.current === "", 5000)
    }

    function test_a_a_newer_release_is_offered_once() {
        SettingsFixture.serveRelease('{"tag_name": "v1.3.0", "name": "", "body": "", '
                                     + '"html_url": "https://example.com/r"}')
        const before = SettingsFixture.releaseRequests()
        // Started before the shell and a millisecond shorter than the check's delay after its
        // first frame, this count is taken first however loaded the machine is.
        SettingsFixture.countReleaseRequestsAfter(599)
        const item = createTemporaryObject(shell, testCase)
        tryVerify(() => SettingsFixture.releaseRequests() === before + 1, 5000)
        compare(SettingsFixture.releaseRequestsCounted(), before, "asked before its delay ran out")
        tryVerify(() => item.check.prompt.dialogShown, 5000)
        compare(item.check.prompt.title, "发现新版本 v1.3.0")
        compare(item.check.prompt.notes, "暂无更新说明")
        const later = findText(item, "稍后")
        verify(later !== null, "the dialog is on screen")
        mouseClick(later)
        tryCompare(item.check.prompt, "dialogShown", false)
        compare(item.page.taps, 0, "the button's click reached the page beneath")
        tryVerify(() => SettingsFixture.dismissedTag() === "v1.3.0", 3000)

        // Once in the shell's life, however often it is asked.
        item.check.prompt.scheduleSilentCheck(item.check)
        laterShellChecked()
        compare(SettingsFixture.releaseRequests(), before + 2)
        verify(!item.check.prompt.dialogShown)
        compare(ToastQueue.current, "")
    }

    function test_a_b_a_click_on_the_backdrop_closes_the_dialog_and_nothing_beneath_data() {
        return [{tag: "over a tab", control: "tab"}, {tag: "over a back arrow", control: "back"}]
    }

    function test_a_b_a_click_on_the_backdrop_closes_the_dialog_and_nothing_beneath(data) {
        SettingsFixture.serveRelease('{"tag_name": "v1.3.0"}')
        const item = createTemporaryObject(shell, testCase)
        tryVerify(() => item.check.prompt.dialogShown, 5000)
        tryVerify(() => findText(item, "稍后") !== null, 3000)
        const control = data.control === "tab" ? item.tab : item.back
        mouseClick(control)
        tryCompare(item.check.prompt, "dialogShown", false)
        compare(item.tab.taps, 0, "the tab was not switched")
        compare(item.back.clicks, 0, "the back arrow did not act")
    }

    function test_b_not_once_the_shell_is_gone_data() {
        return [{tag: "destroyed"}, {tag: "hidden"}]
    }

    function test_b_not_once_the_shell_is_gone(data) {
        SettingsFixture.serveRelease('{"tag_name": "v1.3.0"}')
        const before = SettingsFixture.releaseRequests()
        const item = createTemporaryObject(shell, testCase)
        verify(TestFrames.waitForFrame(item))
        if (data.tag === "destroyed")
            item.destroy()
        else
            item.visible = false
        laterShellChecked()
        compare(SettingsFixture.releaseRequests(), before + 1)
    }

    function test_c_quiet_without_a_newer_unanswered_release_data() {
        return [
            {tag: "same version", json: '{"tag_name": "v1.2.9"}', status: 200},
            {tag: "older", json: '{"tag_name": "1.2.0"}', status: 200},
            {tag: "dismissed", json: '{"tag_name": "v1.3.0"}', status: 200, dismissed: "v1.3.0"},
            {tag: "no version", json: '{"tag_name": "nightly"}', status: 200},
            {tag: "error status", json: '{"message": "Not Found"}', status: 404},
            {tag: "not an object", json: '[]', status: 200},
        ]
    }

    function test_c_quiet_without_a_newer_unanswered_release(data) {
        SettingsFixture.serveRelease(data.json, data.status)
        if (data.dismissed)
            SettingsFixture.setDismissedTag(data.dismissed)
        const before = SettingsFixture.releaseRequests()
        const item = createTemporaryObject(shell, testCase)
        tryVerify(() => SettingsFixture.releaseRequests() === before + 1, 5000)
        laterShellChecked()
        verify(!item.check.prompt.dialogShown)
        compare(ToastQueue.current, "")
        compare(SettingsFixture.dismissedTag(), data.dismissed || "")
    }
}
