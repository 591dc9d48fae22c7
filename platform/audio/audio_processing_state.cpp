/*
 * Maps a processing state to a fixed word.
 */
#include "platform/audio/audio_processing_state.h"

namespace varnette::audio {

QString processingStateName(AudioProcessingState state) {
    switch (state) {
    case AudioProcessingState::idle:
        return QStringLiteral("idle");
    case AudioProcessingState::loading:
        return QStringLiteral("loading");
    case AudioProcessingState::buffering:
        return QStringLiteral("buffering");
    case AudioProcessingState::ready:
        return QStringLiteral("ready");
    case AudioProcessingState::completed:
        return QStringLiteral("completed");
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer; without a
    // default, compilers can warn about an unhandled state.
    return QStringLiteral("idle");
}

} // namespace varnette::audio
