/*
 * Works out what the player bar shows from a player state and a like flag, keeping nothing between
 * calls. `desktopPlayerBarView` fills its fields in an order that matters: position and duration
 * are brought to whole milliseconds first, then the fraction and the seek permission are taken
 * from them. The seek target is the way back, from a fraction to milliseconds.
 */
#include "app/feature/player/ui/bars/desktop_player_bar_rules.h"

#include "app/feature/player/domain/playable_item.h"
#include "app/feature/player/domain/player_state.h"
#include "app/feature/player/ui/player_display_format.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace varnette::app {

namespace {

// The division drops the rest, towards zero: 1999 µs count as 1 ms.
qint64 wholeMillisecondsOf(std::chrono::microseconds value) {
    return value.count() / 1000;
}

} // namespace

qint64 playerBarShownDurationMs(const PlayerState& state) {
    // A duration that is present wins even at zero; only an absent one falls through to the
    // stream's. Negative values become 0.
    if (state.duration) {
        return std::max<qint64>(wholeMillisecondsOf(*state.duration), 0);
    }
    if (state.audioStream && state.audioStream->duration) {
        return std::max<qint64>(
            std::chrono::duration_cast<std::chrono::milliseconds>(*state.audioStream->duration)
                .count(),
            0);
    }
    return 0;
}

double playerBarProgressFraction(qint64 positionMs, qint64 durationMs) {
    if (durationMs < 1) {
        return 0;
    }
    return std::clamp(static_cast<double>(positionMs) / static_cast<double>(durationMs), 0.0, 1.0);
}

qint64 playerBarSeekTargetMs(qint64 shownDurationMs, double fraction) {
    // std::clamp passes NaN through and std::llround has no defined result for it, so it is caught
    // first. Positive infinity gives 0 here too, not the full duration.
    if (!std::isfinite(fraction)) {
        return 0;
    }
    // std::llround rounds halves away from zero.
    return std::llround(static_cast<double>(shownDurationMs) * std::clamp(fraction, 0.0, 1.0));
}

CommentTarget playerBarCommentTarget(const PlayableItem& item) {
    return CommentTarget::video(item.aid, item.bvid, item.title, item.coverUrl);
}

DesktopPlayerBarView desktopPlayerBarView(const PlayerState& state, bool liked) {
    DesktopPlayerBarView view;
    const std::optional<PlayableItem>& item = state.currentItem;
    view.hasItem = item.has_value();
    view.title = item ? item->title : QStringLiteral("未选择播放内容");
    view.coverUrl = item ? item->coverUrl : QString();
    view.liked = item && liked;
    view.canLike = view.hasItem;
    view.canOpenComments = item && item->aid > 0;
    view.commentBadge = item ? formatCommentBadgeCount(item->replyCount) : std::nullopt;
    view.canSelectPart = item && state.availableParts.size() > 1;
    view.partBadge = formatPartBadge(item);
    view.queueControlsEnabled = state.hasQueue();
    view.canTogglePlayback = state.hasQueue() && !state.isLoading;
    view.canGoPrevious = state.hasSettledEntry() && state.hasPrevious();
    view.canGoNext = state.hasSettledEntry() &&
                     (state.queueMode == PlayerQueueMode::singleRepeat || state.hasPrevious());
    view.positionMs = std::max<qint64>(wholeMillisecondsOf(state.position), 0);
    view.shownDurationMs = playerBarShownDurationMs(state);
    // A position of 90000 ms in 240000 ms gives 0.375.
    view.progressFraction = playerBarProgressFraction(view.positionMs, view.shownDurationMs);
    // Any fraction of an unknown duration would seek to 0, so a ready player alone is not enough.
    view.canSeek = view.shownDurationMs > 0 && state.isReady;
    view.positionText = formatPlayerDuration(state.position);
    view.durationText = formatPlayerDuration(std::chrono::milliseconds(view.shownDurationMs));
    return view;
}

} // namespace varnette::app
