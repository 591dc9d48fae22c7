/*
 * Declares the backend that answers the controller's calls with a real engine and loader held as
 * plain members. The signals come from the base class and are fed by the engine, so a listener
 * needs only a PlayerPlaybackBackend pointer. Entries normally pass from resolveQueueEntry to
 * setSourceForEntry, and playback commands then act on the source set there.
 */
#pragma once

#include "app/feature/player/engine/player_audio_engine.h"
#include "app/feature/player/engine/player_playback_backend.h"
#include "app/feature/player/engine/player_playback_loader.h"

#include <memory>

namespace varnette::app {

// The controller's backend over the real audio engine and playback loader; it owns both.
class PlayerEngineBackend : public PlayerPlaybackBackend {
public:
    // The engine is made first: the loader sets its sources. The readers are the loader's.
    PlayerEngineBackend(BiliPlayerRepository& playerRepository,
                        PlayerAudioCacheRepository& audioCache,
                        PlayerPlaybackLoader::SessionReader readSession,
                        PlayerPlaybackLoader::PreferenceReader readPreference,
                        PlayerPlaybackLoader::EventLogger logEvent);
    ~PlayerEngineBackend() override;

    QCoro::Task<ResolvedQueueEntry> resolveQueueEntry(PlayableItem item,
                                                      std::optional<int> qualityId) override;
    // Looks only at entries already in memory and starts no request.
    bool hasResolvedEntry(const PlayableItem& item, std::optional<int> qualityId) const override;
    QCoro::Task<std::optional<std::chrono::microseconds>>
    setSourceForEntry(ResolvedQueueEntry entry, std::chrono::microseconds start,
                      StatusHintSink onStatusHint, std::optional<QString> label,
                      bool playing) override;
    QCoro::Task<void> cacheEntryInBackground(ResolvedQueueEntry entry) override;
    void removeResolvedEntryCachesForItem(const PlayableItem& item) override;
    void clearResolvedEntryCache(const PlayableItem& item, PlayerAudioQualityPreference preference,
                                 std::optional<int> qualityId) override;

    QCoro::Task<void> play() override;
    QCoro::Task<void> pause() override;
    QCoro::Task<void> stop() override;
    QCoro::Task<void> seek(std::chrono::microseconds position) override;
    QCoro::Task<void> setVolume(double volume) override;
    QCoro::Task<void> dispose() override;

private:
    // Must stay above m_loader: members are built in this order and destroyed in reverse, and the
    // loader keeps a reference to the engine.
    PlayerAudioEngine m_engine;
    // A copy of the loader's reader, so that hasResolvedEntry forms the same keys.
    PlayerPlaybackLoader::PreferenceReader m_readPreference;
    PlayerPlaybackLoader m_loader;
};

} // namespace varnette::app
