#include "app/feature/player/ui/bars/mini_player_rules.h"

#include "app/feature/player/domain/player_state.h"

#include <algorithm>

namespace varnette::app {

QString buildMiniPlayerSubtitle(const PlayerState& state) {
    if (state.statusHint) {
        switch (*state.statusHint) {
        case PlayerStatusHint::resolvingAudio:
            return QStringLiteral("正在解析音频...");
        case PlayerStatusHint::connectingStream:
            return QStringLiteral("正在连接播放流...");
        case PlayerStatusHint::loadingCache:
            return QStringLiteral("正在加载缓存音频...");
        case PlayerStatusHint::buffering:
            return QStringLiteral("缓冲中...");
        case PlayerStatusHint::error:
            // An empty message tells nothing either.
            return state.errorMessage && !state.errorMessage->isEmpty()
                       ? *state.errorMessage
                       : QStringLiteral("播放失败，请稍后重试");
        }
    }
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
    if (durationMs < 1) {
        return 0;
    }
    const qint64 positionMs = state.position.count() / 1000;
    return std::clamp(static_cast<double>(positionMs) / static_cast<double>(durationMs), 0.0, 1.0);
}

} // namespace varnette::app
