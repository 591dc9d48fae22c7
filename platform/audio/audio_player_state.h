#pragma once

#include "platform/audio/audio_processing_state.h"

#include <QString>

namespace varnette::audio {

// What the player reports on every change: whether it plays and where it is with the source.
struct AudioPlayerState {
    bool playing = false;
    AudioProcessingState processingState = AudioProcessingState::idle;

    // "AudioPlayerState(playing: true, processingState: ready)"
    QString toString() const;

    friend bool operator==(const AudioPlayerState&, const AudioPlayerState&) = default;
};

} // namespace varnette::audio
