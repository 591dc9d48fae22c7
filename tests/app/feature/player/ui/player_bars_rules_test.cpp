// What the desktop player bar and the mini player show and allow, from one player state.
#include "app/feature/player/domain/playable_item.h"
#include "app/feature/player/domain/player_state.h"
#include "app/feature/player/ui/bars/desktop_player_bar_rules.h"
#include "app/feature/player/ui/bars/mini_player_rules.h"
#include "tests/app/feature/player/ui/stream_of.h"

#include <gtest/gtest.h>
#include <memory>

namespace varnette::app {
namespace {

using namespace std::chrono_literals;

// The default aid of 0 models an item known by its bvid alone, and a test that needs comments to
// open has to set an aid. The cid is the same 7 for each song, so entries of one queue differ by
// bvid and aid.
PlayableItem song(const QString& bvid, qint64 aid = 0) {
    PlayableItem item;
    item.bvid = bvid;
    item.aid = aid;
    item.cid = 7;
    item.title = QStringLiteral("晚风 ") + bvid;
    item.author = QStringLiteral("歌手");
    return item;
}

// Entries are numbered from 0: playing(2) queues BV0 with aid 100 and BV1 with aid 101, and BV0 is
// current. Keep current below entries, because QList::value answers an index outside the list with
// a default-constructed item instead of failing. No duration or stream is set, so a test that
// needs one adds it.
PlayerState playing(int entries, int current = 0) {
    PlayerState state;
    QList<PlayableItem> queue;
    for (int i = 0; i < entries; ++i) {
        queue.append(song(QStringLiteral("BV%1").arg(i), 100 + i));
    }
    state.queue = queue;
    state.currentQueueIndex = current;
    state.currentItem = state.queue.value(current);
    state.isReady = true;
    return state;
}

// The second argument is the liked flag. It is true here on purpose: the view must still report
// not liked, because without an item there is nothing the flag could belong to.
TEST(DesktopPlayerBarRules, WithoutAnItemNothingButTheTitleShows) {
    const DesktopPlayerBarView view = desktopPlayerBarView(PlayerState{}, true);
    EXPECT_EQ(view.title, QStringLiteral("未选择播放内容"));
    EXPECT_FALSE(view.hasItem);
    EXPECT_FALSE(view.liked);
    EXPECT_FALSE(view.canLike);
    EXPECT_FALSE(view.canOpenComments);
    EXPECT_FALSE(view.canSelectPart);
    EXPECT_FALSE(view.commentBadge);
    EXPECT_FALSE(view.partBadge);
    EXPECT_FALSE(view.queueControlsEnabled);
    EXPECT_FALSE(view.canTogglePlayback);
    EXPECT_FALSE(view.canSeek);
}

// Loading blocks all three buttons, even after a failure. Otherwise the toggle stays on, also when
// the player is not ready. Previous and next need a ready or failed player and a second entry,
// with one exception: under single repeat a lone item still allows next, but not previous.
TEST(DesktopPlayerBarRules, TransportFollowsQueueModeReadinessAndLoading) {
    struct Case {
        const char* what;
        int entries;
        PlayerQueueMode mode;
        bool ready;
        bool loading;
        bool failed;
        bool toggle, previous, next;
    };
    // Columns after the name: entries, mode, ready, loading, failed, then the expected toggle,
    // previous and next.
    const Case cases[] = {
        {"one item, sequence", 1, PlayerQueueMode::sequence, true, false, false, true, false,
         false},
        {"one item, shuffle", 1, PlayerQueueMode::shuffle, true, false, false, true, false, false},
        {"one item, single repeat", 1, PlayerQueueMode::singleRepeat, true, false, false, true,
         false, true},
        {"two items", 2, PlayerQueueMode::sequence, true, false, false, true, true, true},
        {"not ready", 2, PlayerQueueMode::sequence, false, false, false, true, false, false},
        {"loading", 2, PlayerQueueMode::sequence, false, true, false, false, false, false},
        {"failed, two items", 2, PlayerQueueMode::sequence, false, false, true, true, true, true},
        {"failed, one item", 1, PlayerQueueMode::sequence, false, false, true, true, false, false},
        // A skip chain's next load may still fail: until then nothing moves.
        {"failed, loading again", 2, PlayerQueueMode::sequence, false, true, true, false, false,
         false},
    };
    for (const Case& c : cases) {
        PlayerState state = playing(c.entries);
        state.queueMode = c.mode;
        state.isReady = c.ready;
        state.isLoading = c.loading;
        // A failure reaches the rules through the status hint and message, not through a flag of
        // its own. That is how "failed, two items" can go on to another entry while "not ready",
        // with the same isReady of false, cannot.
        if (c.failed) {
            state.statusHint = PlayerStatusHint::error;
            state.errorMessage = QStringLiteral("网络错误");
        }
        const DesktopPlayerBarView view = desktopPlayerBarView(state, false);
        EXPECT_EQ(view.canTogglePlayback, c.toggle) << c.what;
        EXPECT_EQ(view.canGoPrevious, c.previous) << c.what;
        EXPECT_EQ(view.canGoNext, c.next) << c.what;
        // This holds in each row, with a single entry and during loading too: the queue controls
        // depend on there being an item, not on whether the transport can move.
        EXPECT_TRUE(view.queueControlsEnabled) << c.what;
    }
}

TEST(DesktopPlayerBarRules, TheItemDecidesLikeCommentsAndParts) {
    PlayerState state = playing(1);
    state.currentItem->aid = 0; // known by bvid only
    // The count is above 999, so the badge is capped. It shows even though the comments cannot be
    // opened: the badge follows the reply count, and opening follows the aid.
    state.currentItem->replyCount = 1500;
    DesktopPlayerBarView view = desktopPlayerBarView(state, true);
    EXPECT_TRUE(view.liked);
    EXPECT_TRUE(view.canLike);
    EXPECT_FALSE(view.canOpenComments);
    EXPECT_EQ(view.commentBadge, QStringLiteral("999+"));

    state.currentItem->aid = 42;
    state.currentItem->replyCount = 0;
    state.currentItem->page = 2;
    state.availableParts = {song(QStringLiteral("BV0"))};
    view = desktopPlayerBarView(state, false);
    EXPECT_TRUE(view.canOpenComments);
    EXPECT_FALSE(view.commentBadge) << "no badge for no comments";
    EXPECT_FALSE(view.canSelectPart) << "one part: nothing to choose";

    // With a second part there is something to choose. The badge reads P2 because the current
    // item's page is 2, not because of its place in the list of parts.
    state.availableParts.append(song(QStringLiteral("BV0")));
    view = desktopPlayerBarView(state, false);
    EXPECT_TRUE(view.canSelectPart);
    EXPECT_EQ(view.partBadge, QStringLiteral("P2"));

    // The target's oid is the item's aid, here 42, which is why an item with aid 0 offers no
    // comments.
    const CommentTarget target = playerBarCommentTarget(*state.currentItem);
    EXPECT_EQ(target.oid, 42);
    EXPECT_EQ(target.type, 1);
    EXPECT_EQ(target.bvid, state.currentItem->bvid);
    EXPECT_EQ(target.title, state.currentItem->title);
}

// The bar looks for a duration in the state first and in the stream second. With neither there is
// nothing to divide the position by, so the fraction is 0 and seeking is off.
TEST(DesktopPlayerBarRules, TheDurationFallsBackToTheStreamAndTheFractionIsClamped) {
    PlayerState state = playing(1);
    state.position = 30s;
    EXPECT_FALSE(desktopPlayerBarView(state, false).canSeek) << "no duration known";
    EXPECT_EQ(desktopPlayerBarView(state, false).progressFraction, 0);

    // 30 s of 120 s is 0.25, computed from the stream's duration because the state still has none.
    state.audioStream = streamOf(120s);
    DesktopPlayerBarView view = desktopPlayerBarView(state, false);
    EXPECT_EQ(view.shownDurationMs, 120'000);
    EXPECT_DOUBLE_EQ(view.progressFraction, 0.25);
    EXPECT_EQ(view.durationText, QStringLiteral("02:00"));
    EXPECT_TRUE(view.canSeek);

    // The stream still says 120 s, so a result of 20 s proves the precedence. 30 s of 20 s would
    // be 1.5, which is cut to 1.
    state.duration = 20s; // the engine's duration wins
    state.isReady = false;
    view = desktopPlayerBarView(state, false);
    EXPECT_EQ(view.shownDurationMs, 20'000);
    EXPECT_EQ(view.progressFraction, 1) << "a position beyond the duration fills the slider";
    EXPECT_FALSE(view.canSeek) << "not ready";

    // A duration of zero gives 0 instead of a division by zero.
    EXPECT_EQ(playerBarProgressFraction(5, 0), 0);
}

// 1001 × 0.5 is 500.5 and becomes 501. Fractions outside 0 to 1 are clamped first, so 1.7 lands on
// the end and -0.2 on the start.
TEST(DesktopPlayerBarRules, SeekTargetsRoundHalvesAwayFromZero) {
    EXPECT_EQ(playerBarSeekTargetMs(200'500, 0.5), 100'250);
    EXPECT_EQ(playerBarSeekTargetMs(1'001, 0.5), 501);
    EXPECT_EQ(playerBarSeekTargetMs(1'000, 1.7), 1'000);
    EXPECT_EQ(playerBarSeekTargetMs(1'000, -0.2), 0);
}

// A status hint wins over the quality label, and the quality label over the author. The Hi-Res
// stream stays set through the rest of the test, so each hint below has to displace it.
TEST(MiniPlayerRules, TheSubtitleShowsHintsErrorsTheQualityOrTheAuthor) {
    EXPECT_EQ(buildMiniPlayerSubtitle(PlayerState{}), QString());
    PlayerState state = playing(1);
    EXPECT_EQ(buildMiniPlayerSubtitle(state), QStringLiteral("歌手"));
    state.audioStream = streamOf(std::nullopt);
    EXPECT_EQ(buildMiniPlayerSubtitle(state), QStringLiteral("歌手")) << "a stream without a label";
    state.audioStream = streamOf(std::nullopt, {.qualityLabel = QStringLiteral("Hi-Res")});
    EXPECT_EQ(buildMiniPlayerSubtitle(state), QStringLiteral("Hi-Res"));

    const std::pair<PlayerStatusHint, const char*> hints[] = {
        {PlayerStatusHint::resolvingAudio, "正在解析音频..."},
        {PlayerStatusHint::connectingStream, "正在连接播放流..."},
        {PlayerStatusHint::loadingCache, "正在加载缓存音频..."},
        {PlayerStatusHint::buffering, "缓冲中..."},
        {PlayerStatusHint::error, "播放失败，请稍后重试"},
    };
    // The error row must stay last: the loop leaves its hint in the state, and the checks after it
    // rely on that hint. Within the loop no error message is set, so the error row shows the
    // general text.
    for (const auto& [hint, text] : hints) {
        state.statusHint = hint;
        EXPECT_EQ(buildMiniPlayerSubtitle(state), QString::fromUtf8(text));
    }
    // A message that is set but empty counts like no message, otherwise the subtitle would be
    // blank.
    state.errorMessage = QString();
    EXPECT_EQ(buildMiniPlayerSubtitle(state), QStringLiteral("播放失败，请稍后重试"))
        << "an empty message";
    state.errorMessage = QStringLiteral("Play URL request failed.");
    EXPECT_EQ(buildMiniPlayerSubtitle(state), QStringLiteral("Play URL request failed."));
}

// Unlike the desktop bar, the ring does not fall back to the stream: with 30 s played and a stream
// of 120 s it stays at 0 until the state has a duration.
TEST(MiniPlayerRules, TheRingUsesTheEngineDurationOnly) {
    PlayerState state = playing(1);
    state.position = 30s;
    state.audioStream = streamOf(120s);
    EXPECT_EQ(buildMiniPlayerProgress(state), 0) << "the stream's duration is not asked";
    state.duration = 120s;
    EXPECT_DOUBLE_EQ(buildMiniPlayerProgress(state), 0.25);
    // 200 s of 120 s would overfill the ring, so the result is cut to 1. With a duration of zero
    // the same position gives 0, not a full ring.
    state.position = 200s;
    EXPECT_EQ(buildMiniPlayerProgress(state), 1);
    state.duration = 0s;
    EXPECT_EQ(buildMiniPlayerProgress(state), 0);
}

} // namespace
} // namespace varnette::app
