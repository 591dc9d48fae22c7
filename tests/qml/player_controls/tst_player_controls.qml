import QtQuick
import QtQuick.Controls
import QtTest
import VarnetteTest
import Varnette

// The player's controls with recorded actions in place of the player: what the pop-overs
// show, what they hand on, and when they close.
TestCase {
    id: testCase
    name: "PlayerControls"
    width: 640
    height: 520
    when: windowShown
    // A TestCase is hidden by default: the overlay must be shown to take clicks.
    visible: true

    property var volumeCalls: []
    property var modeCalls: []
    property var qualityCalls: []
    property var muteAnswer: () => 0
    property int playPresses: 0

    Item {
        anchors.fill: parent

        Row {
            x: 200
            y: 440
            spacing: 16

            DesktopVolumnAttach {
                id: volumeAttach
                volume: 0.5
                setVolume: volume => testCase.volumeCalls.push(volume)
                toggleMute: () => testCase.muteAnswer()
            }
            DesktopQualityAttach {
                id: qualityAttach
                select: id => testCase.qualityCalls.push(id)
            }
            DesktopQueueModeAttach {
                id: modeAttach
                changeMode: mode => testCase.modeCalls.push(mode)
            }
            DesktopPlayPauseButton {
                id: playPause
            }
        }

        PlayerQualitySheet {
            id: qualitySheet
        }

        OverlayHost {
            id: host
        }
    }

    function option(id, label, selected) {
        return { id: id, label: label, selected: selected }
    }

    // The stream's options with the one of `selectedId` marked.
    function stream(selectedId) {
        return [option(30251, "Hi-Res", selectedId === 30251),
                option(30280, "192K", selectedId === 30280),
                option(30216, "64K", selectedId === 30216)]
    }

    function openPopover(attach) {
        attach.popover.animated = false
        mouseClick(attach.face)
        tryVerify(() => attach.popover.opened && attach.popover.contentItem !== null)
        verify(TestFrames.waitForFrame(host))
    }

    function volumePanel() {
        const panels = TestItems.findAll(volumeAttach.popover.contentItem, "volumePanel")
        verify(panels.length === 1, "the pop-over shows the volume panel")
        return panels[0]
    }

    function init() {
        volumeCalls = []
        modeCalls = []
        qualityCalls = []
        muteAnswer = () => 0
    }

    function cleanup() {
        Popovers.closeTopmost()
        qualitySheet.sheet.close()
        tryVerify(() => !qualitySheet.opened)
    }

    function test_volume_face_and_panel_data() {
        return [
            { tag: "muted", volume: 0, icon: "volume_off", muted: true, percent: "0%" },
            { tag: "half", volume: 0.5, icon: "volume_up", muted: false, percent: "50%" },
            { tag: "just below half", volume: 0.49, icon: "volume_down", muted: false, percent: "49%" }
        ]
    }

    function test_volume_face_and_panel(data) {
        volumeAttach.volume = data.volume
        compare(volumeAttach.face.icon, data.icon)
        compare(volumeAttach.face.selected, data.muted)
        openPopover(volumeAttach)
        const panel = volumePanel()
        compare(panel.percentText, data.percent)
        compare(panel.muteButton.icon, data.icon)
        compare(panel.muteButton.selected, data.muted)
        fuzzyCompare(panel.slider.value, data.volume, 1e-9)
        compare(volumeCalls.length, 0, "opening changes nothing")
    }

    function test_wheel_steps_and_stops_at_the_ends() {
        volumeAttach.volume = 0.03
        openPopover(volumeAttach)
        let panel = volumePanel()
        mouseWheel(panel, 10, 10, 0, -120)
        compare(panel.model.volume, 0)
        compare(volumeCalls, [0])
        mouseWheel(panel, 10, 10, 0, -120)
        compare(volumeCalls, [0], "no change, no call")
        Popovers.closeTopmost()

        volumeAttach.volume = 0.98
        openPopover(volumeAttach)
        panel = volumePanel()
        mouseWheel(panel, panel.width / 2, panel.height / 2, 0, 120)
        compare(panel.model.volume, 1)
        compare(panel.percentText, "100%")
        compare(volumeCalls, [0, 1])
    }

    function test_the_panel_keeps_its_own_copy() {
        volumeAttach.volume = 0.4
        openPopover(volumeAttach)
        const panel = volumePanel()
        volumeAttach.volume = 0.9
        compare(panel.percentText, "40%")
        compare(volumeAttach.face.icon, "volume_up", "the face follows the player")
    }

    function test_mute_restores_the_answered_volume_data() {
        return [
            { tag: "a number", answer: () => 0.6, percent: "60%" },
            { tag: "a promise", answer: () => Promise.resolve(0.6), percent: "60%" },
            // The bridge without a player answers with the volume it shows, 1.
            { tag: "the bridge's task", answer: () => Player.toggleMuteReturningVolume(), percent: "100%" }
        ]
    }

    function test_mute_restores_the_answered_volume(data) {
        volumeAttach.volume = 0
        muteAnswer = data.answer
        openPopover(volumeAttach)
        const panel = volumePanel()
        verify(panel.muteButton.selected)
        mouseClick(panel.muteButton)
        tryCompare(panel, "percentText", data.percent)
        verify(!panel.muteButton.selected)
        compare(volumeCalls.length, 0, "the toggle itself set the volume")
    }

    function test_an_empty_quality_list_disables_the_button() {
        qualityAttach.options = []
        verify(!qualityAttach.enabled)
        compare(qualityAttach.label, "HQ")
        mouseClick(qualityAttach.face)
        verify(TestFrames.waitForFrame(qualityAttach))
        verify(!qualityAttach.popover.opened)
    }

    function test_a_picked_quality_shows_until_the_stream_selects_again() {
        qualityAttach.options = stream(30280)
        verify(qualityAttach.enabled)
        compare(qualityAttach.label, "SQ")
        compare(qualityAttach.width, 30)
        openPopover(qualityAttach)
        const rows = TestItems.findAll(host, "menuRow")
        compare(rows.length, 3)
        verify(rows[1].selected)
        compare(qualityAttach.popover.contentItem.height, 3 * 44 + 2 + 12)
        mouseClick(rows[0])
        compare(qualityCalls, [30251])
        verify(!qualityAttach.popover.opened)
        compare(qualityAttach.label, "HiRse")
        compare(qualityAttach.width, 44)

        qualityAttach.options = stream(0)
        compare(qualityAttach.label, "HiRse", "a reloading stream without a selection keeps the pick")
        qualityAttach.options = stream(30216)
        compare(qualityAttach.label, "HQ")
        compare(qualityAttach.width, 30)
    }

    function test_choosing_single_repeat_calls_and_closes() {
        modeAttach.mode = 0
        compare(modeAttach.face.icon, "repeat")
        openPopover(modeAttach)
        const rows = TestItems.findAll(host, "menuRow")
        compare(rows.length, 3)
        verify(!rows[0].selected)
        verify(rows[1].selected, "the current mode, 顺序播放, is marked")
        mouseClick(rows[2])
        compare(modeCalls, [1])
        verify(!modeAttach.popover.opened)
        modeAttach.mode = 1
        compare(modeAttach.face.icon, "repeat_one")
    }

    function test_the_quality_sheet_checks_the_played_one_and_closes_on_it() {
        const calls = []
        qualitySheet.show(stream(30280), id => calls.push(id))
        tryVerify(() => qualitySheet.opened)
        tryCompare(qualitySheet.sheet, "revealed", 1)
        const rows = TestItems.findAll(host, "qualityRow")
        compare(rows.length, 3)
        compare(TestItems.findAll(host, "qualityCheck").length, 1)
        compare(TestItems.findAll(rows[1], "qualityCheck").length, 1, "the played one is checked")
        compare(TestItems.findAll(host, "qualityPlay").length, 2)
        mouseClick(rows[1])
        tryVerify(() => !qualitySheet.opened)
        compare(calls, [30280])
    }

    function test_the_play_button_tells_its_state() {
        playPause.playing = true
        compare(playPause.tooltip, "暂停")
        playPause.playing = false
        compare(playPause.tooltip, "播放")
        playPause.action = null
        compare(playPause.fill, Theme.scheme.surfaceContainerHighest)
        mouseClick(playPause)
        compare(playPresses, 0)
        playPause.action = () => testCase.playPresses++
        compare(playPause.fill, playPause.backgroundColor)
        mouseClick(playPause)
        compare(playPresses, 1)
    }
}
