import QtQuick
import QtTest
import Varnette
import VarnetteTest
import VarnetteTest.Gallery

// The player's controls in the light and dark themes: a desktop bar with the volume, quality
// and queue-mode pop-overs open in turn, and the quality sheet.
TestCase {
    id: testCase
    name: "GalleryPlayerControls"
    width: 560
    height: 560
    when: windowShown
    // A TestCase is hidden by default: the overlay must be shown to take clicks.
    visible: true

    property real volume: 0.62
    property int mode: 0
    property var options: [
        { id: 30251, label: "Hi-Res", selected: true },
        { id: 30280, label: "192K", selected: false },
        { id: 30232, label: "132K", selected: false },
        { id: 30216, label: "64K", selected: false }
    ]

    Rectangle {
        id: page
        width: testCase.width
        height: testCase.height
        color: Theme.data.pageBackground

        Text {
            x: 20
            y: 20
            text: "播放控件"
            color: Theme.scheme.onSurface
            font: Theme.text.titleMedium.font
            textFormat: Text.PlainText
        }

        Rectangle {
            id: bar
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 64
            color: Theme.scheme.surfaceContainerLow

            Rectangle {
                width: parent.width
                height: 1
                color: ComponentRules.menuDividerColor(Theme.scheme)
            }

            Column {
                anchors.left: parent.left
                anchors.leftMargin: 20
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Text {
                    text: "晴天"
                    color: Theme.scheme.onSurface
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.text.bodyLarge.fontSize
                    font.weight: 600
                    textFormat: Text.PlainText
                }
                Text {
                    text: "周杰伦 · P1"
                    color: Theme.scheme.onSurfaceVariant
                    font: Theme.text.bodySmall.font
                    textFormat: Text.PlainText
                }
            }

            Row {
                anchors.centerIn: parent
                spacing: 10
                BarIconButton { icon: "skip_previous"; iconSize: 22; action: () => {} }
                DesktopPlayPauseButton { playing: true; action: () => {} }
                BarIconButton { icon: "skip_next"; iconSize: 22; action: () => {} }
            }

            Row {
                anchors.right: parent.right
                anchors.rightMargin: 28
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                DesktopQueueModeAttach {
                    id: modeAttach
                    mode: testCase.mode
                    changeMode: mode => testCase.mode = mode
                }
                DesktopQualityAttach {
                    id: qualityAttach
                    options: testCase.options
                }
                DesktopVolumnAttach {
                    id: volumeAttach
                    volume: testCase.volume
                    setVolume: volume => testCase.volume = volume
                    toggleMute: () => 0
                }
            }
        }

        Row {
            x: 20
            y: 64
            spacing: 14
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "停用"
                color: Theme.scheme.onSurfaceVariant
                font: Theme.text.bodyMedium.font
                textFormat: Text.PlainText
            }
            DesktopPlayPauseButton { playing: false }
            DesktopQualityAttach { options: [] }
            DesktopVolumnAttach { volume: 0; enabled: false }
            DesktopQueueModeAttach { mode: 2; enabled: false }
        }

        PlayerQualitySheet {
            id: qualitySheet
        }

        OverlayHost {
            id: host
        }
    }

    function shoot(name) {
        verify(TestFrames.waitForStill(page), name)
        const path = GalleryFixture.screenshotPath(name)
        if (path === "")
            return
        grabImage(page).save(path)
    }

    function showPopover(attach, name) {
        attach.popover.animated = false
        mouseClick(attach.face)
        tryVerify(() => attach.popover.opened)
        mouseMove(page, 10, 200)
        verify(TestFrames.waitForFrame(page))
        shoot(name)
        Popovers.closeTopmost()
        tryVerify(() => !attach.popover.opened)
    }

    function test_a_screenshots_light_and_dark() {
        for (const dark of [false, true]) {
            const suffix = dark ? "_dark" : "_light"
            Theme.use("frostTeaWhite", dark)
            verify(TestFrames.waitForStill(page))
            showPopover(volumeAttach, "player_volume" + suffix)
            showPopover(qualityAttach, "player_quality" + suffix)
            showPopover(modeAttach, "player_mode" + suffix)

            qualitySheet.show(testCase.options, () => {})
            tryCompare(qualitySheet.sheet, "revealed", 1)
            verify(TestFrames.waitForFrame(page))
            shoot("player_quality_sheet" + suffix)
            qualitySheet.sheet.close()
            tryVerify(() => !qualitySheet.opened)
        }
        Theme.use("frostTeaWhite", false)
        verify(TestFrames.waitForStill(page))
    }

    function test_the_hi_res_face_is_wider() {
        compare(qualityAttach.label, "HiRse")
        compare(qualityAttach.width, 44)
    }
}
