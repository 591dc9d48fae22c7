import QtQuick
import QtQuick.Controls
import QtTest
import Varnette

// The shared controls as a keyboard and a screen reader use them: Tab moves a ring through the
// buttons and Space presses them, each carries its role and name, and the tooltips take the
// theme's colours and say what the control does now.
TestCase {
    id: testCase
    name: "KeyboardAndTooltips"
    width: 600
    height: 400
    when: windowShown
    visible: true

    property int presses: 0
    property bool playing: false

    Row {
        y: 200
        x: 40
        spacing: 16

        BarIconButton {
            id: settingsButton
            icon: "settings"
            tooltip: "设置"
            action: () => testCase.presses += 1
        }
        BarIconButton {
            id: disabledButton
            icon: "skip_next"
            tooltip: "下一首"
        }
        BadgedIconButton {
            id: commentsButton
            icon: "chat_bubble_outline"
            tooltip: "评论"
            badgeText: "12"
            action: () => testCase.presses += 10
        }
        DesktopPlayPauseButton {
            id: playButton
            playing: testCase.playing
            action: () => testCase.playing = !testCase.playing
        }
        SidebarListItem {
            id: sidebarRow
            width: 160
            label: "喜欢"
            action: () => testCase.presses += 100
        }
        FavoriteLikeIconButton {
            id: pageHeart
            action: () => {}
        }
    }

    function init() {
        presses = 0
        playing = false
        Theme.use("frostTeaWhite", false)
        mouseMove(testCase, 5, 5)
    }

    // The tooltip on screen, or null: the popups in the window's overlay.
    function shownToolTip() {
        const overlay = testCase.Overlay.overlay
        for (let i = 0; i < overlay.children.length; ++i) {
            const item = overlay.children[i]
            if (item.visible && item.opacity > 0 && item.contentItem
                    && item.contentItem.text !== undefined)
                return item
        }
        return null
    }

    function test_tabMovesAVisibleRingAndSpacePresses() {
        testCase.forceActiveFocus()
        keyClick(Qt.Key_Tab)
        verify(settingsButton.activeFocus)
        verify(findChild(settingsButton, "focusRing").visible)
        keyClick(Qt.Key_Space)
        compare(presses, 1)

        // The disabled button is passed over.
        keyClick(Qt.Key_Tab)
        verify(commentsButton.activeFocus)
        verify(!findChild(settingsButton, "focusRing").visible)
        keyClick(Qt.Key_Return)
        compare(presses, 11)
        keyClick(Qt.Key_Tab)
        verify(playButton.activeFocus)
        keyClick(Qt.Key_Space)
        verify(playing)
        keyClick(Qt.Key_Tab)
        verify(sidebarRow.activeFocus)
        verify(findChild(sidebarRow, "focusRing").visible)
        keyClick(Qt.Key_Space)
        compare(presses, 111)
    }

    // The focus stays where Tab left it while the mouse is used, but unmarked.
    function test_theRingHidesOnceTheMouseTakesOver() {
        testCase.forceActiveFocus()
        keyClick(Qt.Key_Tab)
        verify(settingsButton.activeFocus)
        const ring = findChild(settingsButton, "focusRing")
        verify(ring.visible)
        mouseClick(testCase, 5, 5)
        verify(settingsButton.activeFocus)
        verify(!ring.visible, "the mouse took over")
        keyClick(Qt.Key_Tab)
        verify(commentsButton.activeFocus)
        verify(findChild(commentsButton, "focusRing").visible)
    }

    function test_controlsCarryTheirRoleAndName_data() {
        return [
            { tag: "icon button", item: settingsButton, role: Accessible.Button, name: "设置" },
            { tag: "badged button", item: commentsButton, role: Accessible.Button, name: "评论" },
            { tag: "play button", item: playButton, role: Accessible.Button, name: "播放" },
            { tag: "sidebar row", item: sidebarRow, role: Accessible.Button, name: "喜欢" }
        ]
    }

    function test_controlsCarryTheirRoleAndName(data) {
        compare(data.item.Accessible.role, data.role)
        compare(data.item.Accessible.name, data.name)
    }

    function test_tooltipTakesTheThemesColours_data() {
        return [{ tag: "light", dark: false, control: settingsButton, text: "设置" },
                { tag: "dark", dark: true, control: settingsButton, text: "设置" },
                { tag: "page heart, dark", dark: true, control: pageHeart, text: "我喜欢" }]
    }

    function test_tooltipTakesTheThemesColours(data) {
        Theme.use("frostTeaWhite", data.dark)
        mouseMove(data.control, 15, 15)
        tryVerify(() => shownToolTip() !== null, 3000)
        const tip = shownToolTip()
        compare(tip.contentItem.text, data.text)
        compare(String(tip.background.color), String(Theme.scheme.inverseSurface))
        compare(String(tip.contentItem.color), String(Theme.scheme.onInverseSurface))
        mouseMove(testCase, 5, 5)
        tryVerify(() => shownToolTip() === null, 3000)
    }

    Component {
        id: poppedButton
        BarIconButton {
            icon: "arrow_back"
            tooltip: "返回"
            tooltipDelay: 50
            action: () => {}
        }
    }

    Component {
        id: witnessTip
        AppToolTip {
            text: "前进"
        }
    }

    // A control taken out of the window while its tooltip waits (a page popped under the
    // pointer) opens no tooltip: the run fails on the warning of a popup without a window.
    function test_aTooltipWaitingWhenItsControlLeavesTheWindowNeverOpens() {
        const button = createTemporaryObject(poppedButton, testCase, { x: 300, y: 40 })
        const witness = createTemporaryObject(witnessTip, testCase,
                                              { delay: 2 * button.tooltipDelay })
        mouseMove(button, 15, 15)
        tryVerify(() => button.hovered, 3000)
        button.parent = null
        // A tooltip in the window, its delay started later and twice as long (a coarse timer may
        // end 5 % early), opens once the popped button's delay has ended; the pointer stays.
        witness.shown = true
        tryVerify(() => witness.opened, 3000)
        compare(shownToolTip().contentItem.text, "前进")
        witness.shown = false
        mouseMove(testCase, 5, 5)
    }

    function test_tooltipSaysWhatThePlayButtonDoesAfterAClick() {
        mouseMove(playButton, 20, 15)
        tryVerify(() => shownToolTip() !== null && shownToolTip().contentItem.text === "播放", 3000)
        mouseClick(playButton, 20, 15)
        verify(playing)
        // The pointer has not moved: any tooltip over the button now names the pause.
        tryVerify(() => shownToolTip() !== null, 3000)
        compare(shownToolTip().contentItem.text, "暂停")
    }
}
