/*
 * Renders a player state as one line of text, taking the state's word from processingStateName.
 */
#include "platform/audio/audio_player_state.h"

namespace varnette::audio {

QString AudioPlayerState::toString() const {
    return QStringLiteral("AudioPlayerState(playing: %1, processingState: %2)")
        .arg(playing ? QStringLiteral("true") : QStringLiteral("false"),
             processingStateName(processingState));
}

} // namespace varnette::audio
