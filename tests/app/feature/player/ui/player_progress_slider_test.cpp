// The compact progress slider: what it shows while dragging, after a release, and when the
// released value must let go.
#include "app/feature/player/ui/controls/player_progress_slider.h"

#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace varnette::app::testing {
namespace {

using Inputs = PlayerProgressSliderLogic::Inputs;

// The defaults describe an enabled slider on one 120-second item, so 30000 ms reads as 0.25. A
// case overrides just the input it is about.
Inputs at(qint64 positionMs, qint64 durationMs = 120000, bool enabled = true,
          QString item = QStringLiteral("bvid:A")) {
    return {positionMs, durationMs, enabled, std::move(item)};
}

TEST(PlayerProgressSlider, RulesTable) {
    struct Case {
        const char* name;
        // Naming the logic type here lets the cases write their steps as generic lambdas.
        std::function<void(PlayerProgressSliderLogic&)> steps;
        double shown;
        bool pending;
    };
    const Case cases[] = {
        {"no duration stands at 0", [](auto& s) { s.update(at(30000, 0)); }, 0, false},
        {"live fraction", [](auto& s) { s.update(at(30000)); }, 0.25, false},
        {"a drag shows its value",
         [](auto& s) {
             s.update(at(30000));
             s.dragStart(0.5);
             s.dragMove(0.6);
             // Playback moves on during the drag, but 30250 / 120000 = 0.2521 must not pull the
             // thumb from 0.6.
             s.update(at(30250));
         },
         0.6, false},
        {"a release waits for the position",
         [](auto& s) {
             s.update(at(30000));
             s.dragStart(0.5);
             s.dragEnd(0.8);
             s.update(at(30250)); // the old place still reported
         },
         0.8, true},
        {"the position within 0.005 lets go",
         [](auto& s) {
             s.update(at(30000));
             s.dragStart(0.5);
             s.dragEnd(0.8);
             // 0.8 of 120000 is 96000, and 500 ms short of it is a gap of 0.0042. That is within
             // 0.005, so the live fraction shows again, not the released 0.8.
             s.update(at(95500)); // 0.7958
         },
         95500.0 / 120000, false},
        {"0.0051 away still waits",
         [](auto& s) {
             s.update(at(30000));
             // A release without a drag start before it also leaves a pending value.
             s.dragEnd(0.8);
             // 612 ms short of 96000 is a gap of 0.0051, just outside the limit.
             s.update(at(95388));
         },
         0.8, true},
        {"disabled lets go (a failed seek)",
         [](auto& s) {
             s.update(at(30000));
             s.dragEnd(0.8);
             // The position has not changed, so being disabled is the one thing that can end the
             // wait.
             s.update(at(30000, 120000, false));
         },
         0.25, false},
        {"another item lets go",
         [](auto& s) {
             s.update(at(30000));
             s.dragEnd(0.8);
             s.update(at(0, 120000, true, QStringLiteral("bvid:B")));
         },
         0, false},
        {"another duration lets go",
         [](auto& s) {
             s.update(at(30000));
             s.dragEnd(0.8);
             // The same position over twice the duration: 30000 / 240000 = 0.125.
             s.update(at(30000, 240000));
         },
         0.125, false},
        {"the time-out lets go",
         [](auto& s) {
             s.update(at(30000));
             s.dragEnd(0.8);
             // Called directly, so the rule is checked without a timer; the model's own time-out
             // has a test below.
             s.expirePending();
         },
         0.25, false},
        {"a disabled slider ignores drags",
         [](auto& s) {
             s.update(at(30000, 120000, false));
             // Neither call may leave a trace: the live 0.25 stays and nothing is pending.
             s.dragStart(0.9);
             s.dragEnd(0.9);
         },
         0.25, false},
        {"values outside 0..1 are clamped",
         [](auto& s) {
             s.update(at(30000));
             s.dragStart(1.4);
         },
         1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerProgressSliderLogic slider;
        c.steps(slider);
        // The tolerance is far below the 0.005 limit, so 0.7958 and a held 0.8 cannot be mistaken
        // for each other.
        EXPECT_NEAR(slider.shownFraction(), c.shown, 1e-9);
        EXPECT_EQ(slider.hasPending(), c.pending);
    }
}

TEST(PlayerProgressSlider, TheTimeFollowsTheThumbAndAReleaseAsksForTheSeek) {
    PlayerProgressSliderModel model;
    QSignalSpy seeks(&model, &PlayerProgressSliderModel::seekRequested);
    model.setDurationMs(120000);
    model.setPositionMs(30000);
    model.setEnabled(true);
    EXPECT_EQ(model.positionText(), QStringLiteral("00:30"));
    EXPECT_EQ(model.durationText(), QStringLiteral("02:00"));
    model.dragStart(0.5);
    // Half of 120 seconds, though the position is still 30000.
    EXPECT_EQ(model.positionText(), QStringLiteral("01:00"));
    model.dragEnd(0.75);
    ASSERT_EQ(seeks.size(), 1);
    EXPECT_DOUBLE_EQ(seeks.first().first().toDouble(), 0.75);
    // Nobody has moved the position yet: the text comes from the pending 0.75, which is 90
    // seconds.
    EXPECT_EQ(model.positionText(), QStringLiteral("01:30"));
}

TEST(PlayerProgressSlider, APendingValueLetsGoAfterItsTimeOut) {
    PlayerProgressSliderModel model;
    model.setDurationMs(120000);
    model.setPositionMs(30000);
    model.setEnabled(true);
    model.dragEnd(0.8);
    EXPECT_DOUBLE_EQ(model.shownFraction(), 0.8);
    // Made after the release, so the spy sees only what follows it. The wait runs the event loop,
    // with a second to spare beyond the time-out.
    QSignalSpy shown(&model, &PlayerProgressSliderModel::shownChanged);
    EXPECT_TRUE(
        shown.wait(static_cast<int>(PlayerProgressSliderModel::kPendingTimeout.count()) + 1000));
    // With no new position reported, the thumb returns to 30000 / 120000.
    EXPECT_DOUBLE_EQ(model.shownFraction(), 0.25);
}

} // namespace
} // namespace varnette::app::testing
