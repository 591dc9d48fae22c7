import QtQuick
import QtTest
import VarnetteTest
import Varnette
import VarnetteTest.Player

// The player bar's slider over a real controller, and the player pages' compact one: a position
// step changes what is drawn only when the slider reaches a whole pixel or the time text a new
// second, in one frame where it can.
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

    Component {
        id: compactSection
        PlayerProgressSection {
            width: 640
        }
    }

    // Position samples 225 ms apart over a few seconds: the slider moves by whole pixels (one at
    // a time where a pixel lasts a second or more), never more than a pixel from the position, and it steps where the time text changes
    // whenever it can, so that the samples that change anything drawn are no more than the
    // slider's steps or the text's changes, whichever are more.
    function checkStepsWithTheText(slider, text, durationMs, report) {
        const pixels = slider.availableWidth
        verify(pixels > 100, "a track of " + pixels + " pixels")
        const pixelMs = durationMs / pixels
        let valueSteps = 0, textChanges = 0, changedSamples = 0
        let value = -1, shown = ""
        const first = Math.round(durationMs * 0.3)
        for (let ms = first; ms < first + 12000; ms += 225) {
            report(ms)
            const stepped = value >= 0 && slider.value !== value
            const retold = shown !== "" && text.text !== shown
            if (stepped) {
                ++valueSteps
                // Where pixels are shorter than a second, a second that begins within the pixel
                // after the one just passed brings that one forward too.
                const step = (slider.value - value) * pixels
                fuzzyCompare(step, Math.round(step), 1e-6, "whole pixels at " + ms)
                verify(Math.round(step) >= 1 && Math.round(step) <= (pixelMs >= 1000 ? 1 : 2),
                       step + " pixels at " + ms)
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
    }

    function test_the_slider_steps_with_the_time_text() {
        PlayerFixture.attachScreens()
        PlayerFixture.setQueue([{ title: "晴天", author: "周杰伦", durationText: "04:29" }], 0)
        holder.active = true
        const bar = holder.item
        tryCompare(bar.model, "hasItem", true)
        tryCompare(bar.model, "canSeek", true)
        tryVerify(() => bar.model.durationMs > 0)
        checkStepsWithTheText(findChild(bar, "playerBarProgress"), findChild(bar, "playerBarPosition"),
                              bar.model.durationMs, ms => {
            PlayerFixture.reportPosition(ms)
            tryCompare(bar.model, "positionMs", ms)
        })
        holder.active = false
    }

    // The player pages' compact slider, by the same rule.
    function test_the_compact_slider_steps_with_its_time_text() {
        const section = createTemporaryObject(compactSection, testCase,
                                              { durationMs: 269000, enabled: true, itemKey: "晴天" })
        // Laid out in the next polish.
        verify(TestFrames.waitForFrame(section))
        checkStepsWithTheText(findChild(section, "progressSlider"),
                              findChild(section, "progressPosition"), section.durationMs,
                              ms => { section.positionMs = ms })
    }
}
