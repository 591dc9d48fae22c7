#pragma once

#include "app/core/host_plugins/media_session_item.h"
#include "app/core/host_plugins/media_session_playback_state.h"

#include <QString>
#include <QVariantMap>
#include <optional>

namespace varnette::host {

// The MPRIS Player properties that change with what is published (Position is read on
// demand and announced by Seeked, never by PropertiesChanged).
struct MprisPlayerProperties {
    QString playbackStatus;
    QVariantMap metadata;
    bool canGoNext = false;
    bool canGoPrevious = false;
    bool canPlay = false;
    bool canPause = false;
    bool canSeek = false;
    double volume = 1.0;

    // A player that publishes no volume plays at full volume.
    static MprisPlayerProperties of(const std::optional<app::MediaItem>& item,
                                    const app::MediaPlaybackState& state, double volume = 1.0);

    // The properties whose value differs from `before`, by their MPRIS names.
    QVariantMap changedSince(const MprisPlayerProperties& before) const;

    friend bool operator==(const MprisPlayerProperties&, const MprisPlayerProperties&) = default;
};

} // namespace varnette::host
