// The volume pop-over's own copy of the volume: slider, wheel and mute.
#include "app/feature/player/ui/controls/volume_panel_controller.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace varnette::app::testing {
namespace {

// One scroll moves the volume by 0.05 and clamps it to 0 to 1; the signal goes out only if the
// clamped value differs from the old one. From 0.03 a turn down lands on 0 and is sent, while from
// 0 it stays and is not. A turn of 0 counts as upward: 0.5 becomes 0.55.
TEST(VolumePanel, TheWheelStepsAndClampsAndHandsOnOnlyAChange) {
    struct Case {
        const char* what;
        double start;
        double angleDeltaY;
        double volume;
        bool handedOn;
    };
    const QList<Case> cases{
        {"down at 0.03 stops at 0", 0.03, -120, 0.0, true},
        {"down at 0 changes nothing", 0.0, -120, 0.0, false},
        {"up at 0.98 stops at 1", 0.98, 120, 1.0, true},
        {"up at 1 changes nothing", 1.0, 120, 1.0, false},
        {"no vertical turn raises", 0.5, 0, 0.55, true},
    };
    for (const Case& c : cases) {
        DesktopVolumePanelController panel;
        panel.open(c.start);
        // Attached after open, so the count covers the scroll alone.
        QSignalSpy handed(&panel, &DesktopVolumePanelController::volumeChangeRequested);
        panel.scroll(c.angleDeltaY);
        EXPECT_DOUBLE_EQ(panel.volume(), c.volume) << c.what;
        // Must stop the test on a wrong count, because first() below needs a recorded signal.
        ASSERT_EQ(handed.count(), c.handedOn ? 1 : 0) << c.what;
        if (c.handedOn) {
            EXPECT_DOUBLE_EQ(handed.first().first().toDouble(), c.volume) << c.what;
        }
    }
}

// Unlike the wheel, the slider sends a repeated value again: 0.7 twice and then 1.3 make three
// signals, the last clamped to 1.0.
TEST(VolumePanel, TheSliderHandsOnEveryStepClamped) {
    DesktopVolumePanelController panel;
    panel.open(0.4);
    QSignalSpy handed(&panel, &DesktopVolumePanelController::volumeChangeRequested);
    panel.slideTo(0.7);
    panel.slideTo(0.7);
    panel.slideTo(1.3);
    ASSERT_EQ(handed.count(), 3);
    EXPECT_DOUBLE_EQ(handed[2].first().toDouble(), 1.0);
    EXPECT_EQ(panel.percentText(), QStringLiteral("100%"));
}

// takeToggledVolume updates volume, muted state and icon together but sends no
// volumeChangeRequested, unlike scroll and slideTo.
TEST(VolumePanel, MuteShowsTheToggledVolumeWithoutHandingItOn) {
    DesktopVolumePanelController panel;
    panel.open(0.0);
    EXPECT_TRUE(panel.muted());
    EXPECT_EQ(panel.icon(), QStringLiteral("volume_off"));
    QSignalSpy handed(&panel, &DesktopVolumePanelController::volumeChangeRequested);
    panel.takeToggledVolume(0.6);
    EXPECT_DOUBLE_EQ(panel.volume(), 0.6);
    EXPECT_FALSE(panel.muted());
    EXPECT_EQ(panel.icon(), QStringLiteral("volume_up"));
    EXPECT_EQ(handed.count(), 0);
}

} // namespace
} // namespace varnette::app::testing
