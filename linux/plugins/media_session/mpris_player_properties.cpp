#include "linux/plugins/media_session/mpris_player_properties.h"

#include "linux/plugins/media_session/mpris_metadata.h"

namespace varnette::host {

MprisPlayerProperties MprisPlayerProperties::of(const std::optional<app::MediaItem>& item,
                                                const app::MediaPlaybackState& state,
                                                double volume) {
    using app::MediaAction;
    const bool hasItem = item.has_value();
    MprisPlayerProperties properties;
    properties.playbackStatus = mprisPlaybackStatus(item, state);
    properties.metadata = mprisMetadata(item);
    properties.canGoNext = state.controls.contains(MediaAction::skipToNext);
    properties.canGoPrevious = state.controls.contains(MediaAction::skipToPrevious);
    properties.canPlay = hasItem && state.systemActions.contains(MediaAction::play);
    properties.canPause = hasItem && state.systemActions.contains(MediaAction::pause);
    properties.canSeek =
        hasItem && item->duration && state.systemActions.contains(MediaAction::seek);
    properties.volume = volume;
    return properties;
}

QVariantMap MprisPlayerProperties::changedSince(const MprisPlayerProperties& before) const {
    QVariantMap changed;
    if (playbackStatus != before.playbackStatus) {
        changed.insert(QStringLiteral("PlaybackStatus"), playbackStatus);
    }
    if (metadata != before.metadata) {
        changed.insert(QStringLiteral("Metadata"), metadata);
    }
    if (volume != before.volume) {
        changed.insert(QStringLiteral("Volume"), volume);
    }
    const struct {
        const char* name;
        bool now;
        bool then;
    } flags[] = {{"CanGoNext", canGoNext, before.canGoNext},
                 {"CanGoPrevious", canGoPrevious, before.canGoPrevious},
                 {"CanPlay", canPlay, before.canPlay},
                 {"CanPause", canPause, before.canPause},
                 {"CanSeek", canSeek, before.canSeek}};
    for (const auto& flag : flags) {
        if (flag.now != flag.then) {
            changed.insert(QLatin1String(flag.name), flag.now);
        }
    }
    return changed;
}

} // namespace varnette::host
