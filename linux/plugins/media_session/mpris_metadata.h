#pragma once

#include "app/core/host_plugins/media_session_item.h"
#include "app/core/host_plugins/media_session_playback_state.h"

#include <QString>
#include <QVariantMap>
#include <optional>

namespace varnette::host {

// The track-id of "no track" that MPRIS reserves.
inline const QString mprisNoTrackPath = QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack");

// A valid D-Bus object path for a media item's id (a stable id such as "bvid:BV1A:cid:7"):
// every byte outside [A-Za-z0-9] is written "_" and two hex digits, so different ids never
// share a path.
QString mprisTrackPath(const QString& mediaItemId);

// The MPRIS metadata of the current item: its track-id, title, artist list, album, length in
// microseconds, and its artwork address when that is http or https (other schemes would ask
// the desktop to open local files or worse). Without an item only the "no track" id.
QVariantMap mprisMetadata(const std::optional<app::MediaItem>& item);

// "Playing", "Paused" or "Stopped".
QString mprisPlaybackStatus(const std::optional<app::MediaItem>& item,
                            const app::MediaPlaybackState& state);

} // namespace varnette::host
