#pragma once

#include "app/feature/player/data/resolved_queue_entry.h"
#include "app/feature/player/domain/player_audio_quality_preference.h"
#include "app/feature/player/domain/player_status_hint.h"
#include "platform/audio/audio_playback_error.h"
#include "platform/audio/audio_player_state.h"

#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace varnette::app {

// What the player controller needs of the playback loader and the audio engine, as one
// interface, so that the controller's rules can be tested without libmpv and the site.
// The signals are the engine's streams.
class PlayerPlaybackBackend : public QObject {
    Q_OBJECT
public:
    using StatusHintSink = std::function<void(PlayerStatusHint hint)>;

    using QObject::QObject;
    ~PlayerPlaybackBackend() override = default;

    virtual QCoro::Task<ResolvedQueueEntry>
    resolveQueueEntry(PlayableItem item, std::optional<int> preferredQualityId) = 0;
    // Whether resolveQueueEntry would answer from memory without asking the site.
    virtual bool hasResolvedEntry(const PlayableItem& item,
                                  std::optional<int> preferredQualityId) const = 0;
    virtual QCoro::Task<std::optional<std::chrono::microseconds>>
    setSourceForEntry(ResolvedQueueEntry entry, std::chrono::microseconds start,
                      StatusHintSink onStatusHint, std::optional<QString> queueSourceLabel,
                      bool playing) = 0;
    virtual QCoro::Task<void> cacheEntryInBackground(ResolvedQueueEntry entry) = 0;
    virtual void removeResolvedEntryCachesForItem(const PlayableItem& item) = 0;
    virtual void clearResolvedEntryCache(const PlayableItem& item,
                                         PlayerAudioQualityPreference preference,
                                         std::optional<int> preferredQualityId) = 0;

    virtual QCoro::Task<void> play() = 0;
    virtual QCoro::Task<void> pause() = 0;
    virtual QCoro::Task<void> stop() = 0;
    virtual QCoro::Task<void> seek(std::chrono::microseconds position) = 0;
    virtual QCoro::Task<void> setVolume(double volume) = 0;
    virtual QCoro::Task<void> dispose() = 0;

Q_SIGNALS:
    void positionStream(std::chrono::microseconds position);
    void bufferedPositionStream(std::chrono::microseconds position);
    void durationStream(std::optional<std::chrono::microseconds> duration);
    void volumeStream(double volume);
    void errorStream(varnette::audio::AudioPlaybackError error);
    void playerStateStream(varnette::audio::AudioPlayerState state);
    // The current source is first heard.
    void soundStream();
};

} // namespace varnette::app
