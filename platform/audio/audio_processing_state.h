#pragma once

#include <QString>

namespace varnette::audio {

// Where the player is with its source. `completed` means the end of the source was reached
// and the file is still open, so a seek plays it again.
enum class AudioProcessingState { idle, loading, buffering, ready, completed };

// "idle", "loading", "buffering", "ready" or "completed".
QString processingStateName(AudioProcessingState state);

} // namespace varnette::audio
