/*
 * Turns a player state into the mini player's text line and ring fraction; both are plain
 * functions of their argument and keep nothing between calls.
 */
#include "app/feature/player/ui/bars/mini_player_rules.h"

#include "app/feature/player/domain/player_state.h"
#include "app/feature/player/ui/page/player_page_texts.h"

#include <algorithm>

namespace varnette::app {

QString buildMiniPlayerSubtitle(const PlayerState& state) {
    // The same status line as under the player page's artwork.
    if (std::optional<QString> status = playerStatusLabel(state)) {
        return *status;
    }
    // An absent or empty quality label falls through to the author.
    if (state.audioStream && state.audioStream->qualityLabel &&
        !state.audioStream->qualityLabel->isEmpty()) {
        return *state.audioStream->qualityLabel;
    }
    return state.currentItem ? state.currentItem->author : QString();
}

double buildMiniPlayerProgress(const PlayerState& state) {
    if (!state.duration || state.duration->count() <= 0) {
        return 0;
    }
    const qint64 durationMs = state.duration->count() / 1000;
    // A duration of 1 to 999 microseconds truncates to 0 here and would otherwise become the
    // divisor.
    if (durationMs < 1) {
        return 0;
    }
    const qint64 positionMs = state.position.count() / 1000;
    return std::clamp(static_cast<double>(positionMs) / static_cast<double>(durationMs), 0.0, 1.0);
}

} // namespace varnette::app
