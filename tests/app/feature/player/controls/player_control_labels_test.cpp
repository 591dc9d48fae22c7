// The short decisions of the player's controls: quality badge labels, icons and the
// percentage.
#include "app/common/components/menu_row.h"
#include "app/feature/player/ui/controls/player_control_icons.h"
#include "app/feature/player/ui/controls/player_control_rules.h"
#include "app/feature/player/ui/controls/player_quality_labels.h"

#include <QVariantMap>
#include <cmath>
#include <gtest/gtest.h>

namespace varnette::app::testing {
namespace {

// The id stays absent unless a case passes one; the badge cases below vary only label and
// selection, which is enough to decide the badge.
AudioQualityOption quality(const QString& label, bool selected = false,
                           std::optional<int> id = std::nullopt) {
    return AudioQualityOption{.id = id, .label = label, .selected = selected};
}

// The selected option decides the badge and, without one, the first in the list. In these cases
// Hi-Res gives "HiRse", 192K gives "SQ", and other labels, like an empty list, give "HQ". Case is
// ignored but the label must match as a whole: "192k" gives "SQ", while "192 kbps" falls to "HQ".
TEST(QualityBadgeLabel, FollowsTheSelectedOptionElseTheFirst) {
    struct Case {
        const char* what;
        QList<AudioQualityOption> options;
        QString label;
    };
    const QList<Case> cases{
        {"no options", {}, QStringLiteral("HQ")},
        {"selected Hi-Res first",
         {quality(QStringLiteral("Hi-Res"), true), quality(QStringLiteral("192K")),
          quality(QStringLiteral("132K"))},
         QStringLiteral("HiRse")},
        {"none selected takes the first",
         {quality(QStringLiteral("192K")), quality(QStringLiteral("132K"))},
         QStringLiteral("SQ")},
        {"a later selection wins over the first",
         {quality(QStringLiteral("192K")), quality(QStringLiteral("132K"), true)},
         QStringLiteral("HQ")},
        {"Dolby", {quality(QStringLiteral("杜比"), true)}, QStringLiteral("HQ")},
        {"any case of 192k", {quality(QStringLiteral("192k"))}, QStringLiteral("SQ")},
        {"hi-res in lower case", {quality(QStringLiteral("hi-res"))}, QStringLiteral("HiRse")},
        {"a bandwidth fallback of 192 kbps",
         {quality(QStringLiteral("192 kbps"))},
         QStringLiteral("HQ")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qualityBadgeLabel(c.options), c.label) << c.what;
    }
}

// The same decision made on lists of maps. The second row is the selected one, so its label wins
// although 192K comes first.
TEST(QualityBadgeLabel, TheQmlFormReadsTheBridgesMaps) {
    const QVariantList options{
        QVariantMap{{QStringLiteral("id"), QVariant()},
                    {QStringLiteral("label"), QStringLiteral("192K")},
                    {QStringLiteral("selected"), false}},
        QVariantMap{{QStringLiteral("id"), 30251},
                    {QStringLiteral("label"), QStringLiteral("Hi-Res")},
                    {QStringLiteral("selected"), true}},
    };
    PlayerControlRules rules;
    EXPECT_EQ(rules.qualityBadgeLabel(options), QStringLiteral("HiRse"));
    EXPECT_TRUE(rules.hasSelectedQuality(options));
    // mid(0, 1) keeps only the 192K row, which is not selected: having options is not the same as
    // having a selection.
    EXPECT_FALSE(rules.hasSelectedQuality(options.mid(0, 1)));
    EXPECT_FALSE(rules.hasSelectedQuality({}));
    // An invalid QVariant becomes an absent id, not 0, so it cannot be mistaken for a real one.
    EXPECT_EQ(qualityOptionsFromVariants(options).first().id, std::nullopt);
    EXPECT_EQ(qualityOptionsFromVariants(options).last().id, 30251);
}

TEST(VolumeControls, IconsAndPercentages) {
    struct Case {
        double volume;
        QString icon;
        QString percent;
    };
    const QList<Case> cases{
        {0.0, QStringLiteral("volume_off"), QStringLiteral("0%")},
        {-0.2, QStringLiteral("volume_off"), QStringLiteral("0%")},
        {0.5, QStringLiteral("volume_up"), QStringLiteral("50%")},
        {0.49, QStringLiteral("volume_down"), QStringLiteral("49%")},
        {0.125, QStringLiteral("volume_down"), QStringLiteral("13%")}, // a half rounds up
        {1.4, QStringLiteral("volume_up"), QStringLiteral("100%")},
    };
    PlayerControlRules rules;
    for (const Case& c : cases) {
        EXPECT_EQ(rules.volumeIcon(c.volume), c.icon) << c.volume;
        EXPECT_EQ(rules.volumePercentText(c.volume), c.percent) << c.volume;
        // The expected value comes from the volume itself: a negative volume counts as muted just
        // as 0 does.
        EXPECT_EQ(rules.isMuted(c.volume), c.volume <= 0) << c.volume;
    }
}

// The fraction is rounded to the nearest pixel of the track and turned back into a fraction. On
// 400 pixels 0.5012 is 200.48, so 200 / 400 = 0.5, and 0.5020 is 200.8, so 201 / 400 = 0.5025. A
// width of 0 skips the rounding, since there is nothing to divide by, and NaN becomes 0.
TEST(ProgressControls, TheFractionStepsByWholePixels) {
    const struct {
        double fraction;
        double pixels;
        double shown;
    } cases[] = {
        {0.5012, 400, 0.5},                        // a third of a pixel past 200
        {0.5020, 400, 0.5025},                     // nearer the next pixel
        {1.3, 400, 1.0},                           // clamped
        {-0.1, 400, 0.0},       {0.123, 0, 0.123}, // no track laid out yet: as it is
        {std::nan(""), 400, 0},                    // no duration
    };
    PlayerControlRules rules;
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(rules.wholePixelFraction(c.fraction, c.pixels), c.shown) << c.fraction;
    }
}

// Pixel n appears at the first whole second strictly after the end of pixel n - 1, but no later
// than its own end. At 2,500 ms a pixel, pixel 3 could start at 5,000 ms exactly, but that is
// where pixel 2 ends, so it waits for 6,000 ms.
TEST(ProgressControls, StepsByWholePixelsAtTheSecondsWherever) {
    const struct {
        double positionMs, durationMs, pixels;
        // Counted in pixels to keep the table readable; the check divides by the track width, so 3
        // of 250 stands for 0.012.
        double shownPixels;
    } cases[] = {
        // 400 ms a pixel: pixel 3 ends at 1,200 ms, and the second at 1,000 ms brings it.
        {999, 100000, 250, 2},
        {1000, 100000, 250, 3},
        {1199, 100000, 250, 3},
        {1200, 100000, 250, 3},
        // No second begins within pixel 4 (1,200 to 1,600 ms): its own end brings it.
        {1599, 100000, 250, 3},
        {1600, 100000, 250, 4},
        // 2,500 ms a pixel: each pixel comes at the first second after the last one's end.
        {2999, 250000, 100, 1},
        {3000, 250000, 100, 2},
        {4999, 250000, 100, 2},
        {5000, 250000, 100, 2},
        {6000, 250000, 100, 3},
        {250000, 250000, 100, 100}, // the end
        {300000, 250000, 100, 100}, // past the end
        {-5, 250000, 100, 0},
    };
    PlayerControlRules rules;
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(rules.secondAlignedPixelFraction(c.positionMs, c.durationMs, c.pixels),
                         c.shownPixels / c.pixels)
            << c.positionMs << " of " << c.durationMs;
    }
    // A zero duration and a NaN position both give 0 instead of passing an undefined division on
    // to the track.
    EXPECT_EQ(rules.secondAlignedPixelFraction(1000, 0, 250), 0) << "no duration";
    EXPECT_EQ(rules.secondAlignedPixelFraction(std::nan(""), 1000, 250), 0);
    // With no width there are no pixels to align to, so the plain 250 / 1000 comes back.
    EXPECT_DOUBLE_EQ(rules.secondAlignedPixelFraction(250, 1000, 0), 0.25) << "no track laid out";
}

TEST(QueueModeControls, IconsAndMenuRowsInMenuOrder) {
    EXPECT_EQ(queueModeIcon(PlayerQueueMode::sequence), QStringLiteral("repeat"));
    EXPECT_EQ(queueModeIcon(PlayerQueueMode::singleRepeat), QStringLiteral("repeat_one"));
    EXPECT_EQ(queueModeIcon(PlayerQueueMode::shuffle), QStringLiteral("shuffle"));

    PlayerControlRules rules;
    // The argument is the number of the current mode; 1 is single repeat, which the menu lists
    // last.
    const QVariantList rows = rules.queueModeMenuItems(1);
    // The loop below indexes three rows, so a wrong count has to end the test here.
    ASSERT_EQ(rows.size(), 3);
    const QStringList labels{QStringLiteral("随机播放"), QStringLiteral("顺序播放"),
                             QStringLiteral("单曲循环")};
    // The menu order differs from the mode numbers, so a row's value has to carry its mode: row 0
    // is shuffle, mode 2. Taking the row index for the mode would pick the wrong one.
    const QList<int> modes{2, 0, 1};
    for (int i = 0; i < 3; ++i) {
        const auto row = rows[i].value<MenuRow>();
        EXPECT_EQ(row.label, labels[i]);
        EXPECT_EQ(row.value.toInt(), modes[i]);
        EXPECT_EQ(row.selected, modes[i] == 1);
    }
}

} // namespace
} // namespace varnette::app::testing
