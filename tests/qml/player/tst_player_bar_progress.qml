import QtQuick
import QtTest
import Varnette
import VarnetteTest.Player

// The player bar's slider over a real controller: a position step changes what is drawn only
// when the slider reaches a whole pixel or the time text a new second, in one frame where it can.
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

    // Position samples 225 ms apart over a few seconds: the slider moves by one whole pixel at a
    // time, never more than a pixel from the position, and it steps where the time text changes
    // whenever it can, so that the samples that change anything drawn are no more than the
    // slider's steps or the text's changes, whichever are more.
    function test_the_slider_steps_with_the_time_text() {
        PlayerFixture.attachScreens()
        PlayerFixture.setQueue([{ title: "晴天", author: "周杰伦", durationText: "04:29" }], 0)
        holder.active = true
        const bar = holder.item
        tryCompare(bar.model, "hasItem", true)
        tryCompare(bar.model, "canSeek", true)
        tryVerify(() => bar.model.durationMs > 0)
        const slider = findChild(bar, "playerBarProgress")
        const text = findChild(bar, "playerBarPosition")
        const pixels = slider.availableWidth
        verify(pixels > 100, "a track of " + pixels + " pixels")
        const durationMs = bar.model.durationMs

        const pixelMs = durationMs / pixels
        let valueSteps = 0, textChanges = 0, changedSamples = 0
        let value = -1, shown = ""
        const first = Math.round(durationMs * 0.3)
        for (let ms = first; ms < first + 12000; ms += 225) {
            PlayerFixture.reportPosition(ms)
            tryCompare(bar.model, "positionMs", ms)
            const stepped = value >= 0 && slider.value !== value
            const retold = shown !== "" && text.text !== shown
            if (stepped) {
                ++valueSteps
                fuzzyCompare((slider.value - value) * pixels, 1, 1e-6, "one pixel at " + ms)
            }
            if (retold)
                ++textChanges
            if (stepped || retold)
                ++changedSamples
            verify(Math.abs(slider.value * durationMs - ms) < pixelMs, "within a pixel at " + ms)
            value = slider.value
            shown = text.text
        }
        verify(valueSteps > 0 && textChanges > 0)
        compare(changedSamples, Math.max(valueSteps, textChanges), pixelMs + " ms a pixel")
        holder.active = false
    }
}
