#pragma once

#include "app/core/host_plugins/media_session_item.h"
#include "app/core/host_plugins/media_session_playback_state.h"
#include "app/feature/player/domain/audio_stream_info.h"

#include <QString>
#include <chrono>
#include <optional>

namespace varnette::app {

struct PlayableItem;

// The media item of an item whose stream is known: its duration is `duration` when given,
// else the stream's; the description is the stream's part title and quality label, trimmed,
// the empty ones left out, joined by " · ".
MediaItem buildPlayerMediaItem(const PlayableItem& item, const AudioStreamInfo& stream,
                               std::optional<std::chrono::microseconds> duration,
                               const std::optional<QString>& albumLabel);

// The media item of a queue entry, or of the current item before its stream is known: the
// description is the page title, trimmed.
MediaItem buildPlayerQueueMediaItem(const PlayableItem& item,
                                    const std::optional<QString>& albumLabel,
                                    std::optional<std::chrono::microseconds> duration = {});

// The session's processing state for one of the engine's names; an unknown name is idle.
MediaProcessingState mapAudioProcessingState(const QString& name);

} // namespace varnette::app
