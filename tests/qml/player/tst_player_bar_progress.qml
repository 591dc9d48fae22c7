import QtQuick
import QtTest
import Varnette
import VarnetteTest.Player

// The player bar's slider over a real controller: a position step that moves it by less than
// a whole pixel changes nothing drawn, so a playing window redraws once a pixel, not per step.
TestCase {
    id: testCase
    name: "PlayerBarProgress"
    width: 900
    height: 120
    when: windowShown
    visible: true

    // Made once the player runs: the bar attaches to its container when it is made.
    Loader {
        id: holder
        active: false
        width: 640
        sourceComponent: DesktopPlayerBar {
            width: 640
            height: 76
        }
    }

    SignalSpy { id: valueChanges; signalName: "valueChanged" }

    function test_steps_below_a_pixel_leave_the_slider() {
        PlayerFixture.attachScreens()
        PlayerFixture.setQueue([{ title: "晴天", author: "周杰伦", durationText: "04:29" }], 0)
        holder.active = true
        const bar = holder.item
        tryCompare(bar.model, "hasItem", true)
        tryCompare(bar.model, "canSeek", true)
        const slider = findChild(bar, "playerBarProgress")
        const pixels = slider.availableWidth
        verify(pixels > 100, "a track of " + pixels + " pixels")

        // The duration in milliseconds, read back from a fraction the bar shows.
        PlayerFixture.reportPosition(60000)
        tryVerify(() => bar.model.progressFraction > 0)
        const durationMs = 60000 / bar.model.progressFraction
        const pixelMs = durationMs / pixels
        const atPixel = Math.round(pixels / 3)
        PlayerFixture.reportPosition(atPixel * pixelMs)
        tryCompare(slider, "value", atPixel / pixels)

        valueChanges.target = slider
        valueChanges.clear()
        PlayerFixture.reportPosition((atPixel + 0.3) * pixelMs)
        tryVerify(() => Math.abs(bar.model.progressFraction - (atPixel + 0.3) / pixels)
                        < 0.05 / pixels)
        compare(valueChanges.count, 0, "a third of a pixel")
        PlayerFixture.reportPosition((atPixel + 1) * pixelMs)
        tryCompare(slider, "value", (atPixel + 1) / pixels)
        compare(valueChanges.count, 1)
        holder.active = false
    }
}
