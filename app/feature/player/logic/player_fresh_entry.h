#pragma once

#include "app/feature/player/domain/player_state.h"

namespace varnette::app {

// A fresh current entry: nothing of the previous item's playback stays.
inline PlayerState withFreshEntry(PlayerState next) {
    next.isReady = false;
    next.isPlaying = false;
    next.isBuffering = false;
    next.position = std::chrono::microseconds{0};
    next.bufferedPosition = std::chrono::microseconds{0};
    next.availableParts = {};
    next.audioStream = {};
    next.duration = std::nullopt;
    next.statusHint = std::nullopt;
    next.errorMessage = std::nullopt;
    return next;
}

} // namespace varnette::app
