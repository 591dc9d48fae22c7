// The short texts of the player screens.
#include "app/feature/player/domain/playable_item.h"
#include "app/feature/player/domain/player_state.h"
#include "app/feature/player/ui/player_display_format.h"
#include "tests/app/feature/player/ui/stream_of.h"
#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>
#include <memory>

namespace varnette::app {
namespace {

using namespace std::chrono_literals;

// The two optionals let a test tell a missing value from an empty or present one: std::nullopt
// means no duration text, while "" is a text that happens to be empty. The page is 3 unless a test
// says otherwise.
PlayableItem itemWith(std::optional<QString> durationText, std::optional<int> page = 3) {
    PlayableItem item;
    item.bvid = QStringLiteral("BV1A");
    item.durationText = std::move(durationText);
    item.page = page;
    return item;
}

// Fractions are cut, not rounded: 999 ms is still 00:00. A negative duration also reads 00:00.
// Hours appear from 1 h on, padded to two digits, and are not wrapped into days, so 100 h reads
// 100:00:00.
TEST(PlayerDisplayFormat, DurationsCutFractionsAndShowHoursOnlyFromOne) {
    const struct {
        std::chrono::microseconds duration;
        const char* text;
    } cases[] = {{0us, "00:00"},
                 {-5s, "00:00"},
                 {999ms, "00:00"},
                 {5s, "00:05"},
                 {59min + 59s, "59:59"},
                 {1h, "01:00:00"},
                 {1h + 2min + 3s, "01:02:03"},
                 {100h, "100:00:00"}};
    for (const auto& c : cases) {
        EXPECT_EQ(formatPlayerDuration(c.duration), QString::fromUtf8(c.text)) << c.text;
    }
}

TEST(PlayerDisplayFormat, TheDurationLabelPrefersTheStateThenTheStreamThenTheItem) {
    PlayerState state;
    state.duration = 3min + 5s;
    EXPECT_EQ(resolvePlayerDurationLabel(state, itemWith("09:99")), "03:05");

    // With no duration in the state the stream's 200 s are used, which is 03:20, and the item's
    // 04:31 is passed over.
    state.duration = std::nullopt;
    state.audioStream = streamOf(200s);
    EXPECT_EQ(resolvePlayerDurationLabel(state, itemWith("04:31")), "03:20");

    // A state duration of zero is a duration: the stream is not asked.
    state.duration = 0us;
    // The stream still offers 200 s here. The zero keeps it from being asked but is not shown as
    // 00:00 either, so the label goes straight on to the item's text.
    EXPECT_EQ(resolvePlayerDurationLabel(state, itemWith("04:31")), "04:31");

    const PlayerState empty;
    EXPECT_EQ(resolvePlayerDurationLabel(empty, itemWith("04:31")), "04:31");
    // An empty text counts as no text and gives the placeholder, the same as having no item.
    EXPECT_EQ(resolvePlayerDurationLabel(empty, itemWith("")), "--:--");
    EXPECT_EQ(resolvePlayerDurationLabel(empty, std::nullopt), "--:--");
}

TEST(PlayerDisplayFormat, SubtitleAndBadges) {
    PlayerState state;
    EXPECT_EQ(buildPlayerSubtitle("A", state), "A");
    // A stream without a part title adds nothing, not even the separator.
    state.audioStream = streamOf(std::nullopt);
    EXPECT_EQ(buildPlayerSubtitle("A", state), "A");
    state.audioStream = streamOf(std::nullopt, {.partTitle = "P1"});
    EXPECT_EQ(buildPlayerSubtitle("A", state), "A · P1");

    EXPECT_EQ(formatPartBadge(itemWith(std::nullopt, 3)), "P3");
    // An item without a page number is taken as the first part. Only a missing item gives no
    // badge.
    EXPECT_EQ(formatPartBadge(itemWith(std::nullopt, std::nullopt)), "P1");
    EXPECT_EQ(formatPartBadge(std::nullopt), std::nullopt);

    EXPECT_EQ(formatCommentBadgeCount(std::nullopt), std::nullopt);
    EXPECT_EQ(formatCommentBadgeCount(0), std::nullopt);
    EXPECT_EQ(formatCommentBadgeCount(-1), std::nullopt);
    // 999 is the last count shown in full. Zero, negative and unknown counts give no badge instead
    // of a "0".
    EXPECT_EQ(formatCommentBadgeCount(999), "999");
    EXPECT_EQ(formatCommentBadgeCount(1000), "999+");
}

TEST(PlayerDisplayFormat, TheProgressSnapshotComesFromTheStateUntilTheFirstSample) {
    PlayerState state;
    state.duration = 90s;
    state.isReady = true;
    state.position = 12s;
    EXPECT_EQ(resolvePlayerProgressSnapshot(std::nullopt, state),
              (PlayerProgressSnapshot{.duration = 90s, .isReady = true, .position = 12s}));
    // The sample differs from the state in duration, readiness and position, so equality proves
    // that it replaces the state as a whole and that no field is merged in.
    const PlayerProgressSnapshot sampled{.duration = 60s, .isReady = false, .position = 1s};
    EXPECT_EQ(resolvePlayerProgressSnapshot(sampled, state), sampled);
}

} // namespace
} // namespace varnette::app
