#pragma once

#include <QList>
#include <QString>
#include <chrono>
#include <optional>

namespace varnette::app {

// The actions the media session knows. Controls (the buttons the system shows) are named by
// their action.
enum class MediaAction {
    seek,
    seekForward,
    seekBackward,
    play,
    pause,
    stop,
    skipToNext,
    skipToPrevious
};

enum class MediaProcessingState { idle, loading, buffering, ready, completed };

// What the media session shows of playback.
struct MediaPlaybackState {
    QList<MediaAction> controls{};      // in the order shown
    QList<MediaAction> systemActions{}; // a set, in a fixed order
    QList<int> compactActionIndices{};  // positions in `controls`
    MediaProcessingState processingState = MediaProcessingState::idle;
    bool playing = false;
    std::chrono::microseconds position{0};
    std::chrono::microseconds bufferedPosition{0};
    std::optional<int> queueIndex{};

    // Every field in declared order; absent values read "null".
    QString toString() const;

    friend bool operator==(const MediaPlaybackState&, const MediaPlaybackState&) = default;
};

// The value's name, e.g. "skipToNext", "ready".
QString toString(MediaAction action);
QString toString(MediaProcessingState state);

} // namespace varnette::app
