/*
 * GoogleTest finds these overloads through the namespace of their argument types and uses them to
 * print readable values in failed checks.
 */
#pragma once

#include "platform/audio/audio_playback_error.h"
#include "platform/audio/audio_player_state.h"

#include <ostream>

namespace varnette::audio {

inline void PrintTo(const AudioPlayerState& state, std::ostream* out) {
    *out << state.toString().toStdString();
}

inline void PrintTo(const AudioPlaybackError& error, std::ostream* out) {
    *out << error.toString().toStdString();
}

} // namespace varnette::audio
