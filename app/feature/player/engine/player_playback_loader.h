#pragma once

#include "app/core/bili/bili_session.h"
#include "app/feature/player/data/resolved_queue_entry.h"
#include "app/feature/player/domain/player_audio_quality_preference.h"
#include "app/feature/player/domain/player_status_hint.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <chrono>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

namespace varnette::app {

class BiliPlayerRepository;
class PlayerAudioCacheRepository;
class PlayerAudioEngine;

// The details of a player event, in the order they are written.
using PlayerEventDetails = QList<QPair<QString, QVariant>>;

// Between a queue entry and sound: resolves entries through the play-URL resolution and keeps
// every resolved entry in memory for the run (going back in the queue asks the site nothing),
// hands the engine the cached audio file when there is one and the stream otherwise, and fills
// the audio cache in the background. All on the UI thread.
class PlayerPlaybackLoader {
public:
    using SessionReader = std::function<std::optional<BiliSession>()>;
    using PreferenceReader = std::function<PlayerAudioQualityPreference()>;
    using EventLogger =
        std::function<void(const QString& event, const PlayerEventDetails& details)>;
    using StatusHintSink = std::function<void(PlayerStatusHint hint)>;

    // Every reference must outlive the loader; the readers are asked at each resolution.
    PlayerPlaybackLoader(BiliPlayerRepository& playerRepository,
                         PlayerAudioCacheRepository& audioCache, PlayerAudioEngine& engine,
                         SessionReader readSession, PreferenceReader readPreference,
                         EventLogger logEvent);
    PlayerPlaybackLoader(const PlayerPlaybackLoader&) = delete;
    PlayerPlaybackLoader& operator=(const PlayerPlaybackLoader&) = delete;

    // From memory when resolved before under the same preference and quality id; else asks
    // the site and remembers the entry under the requested item's key and the completed
    // item's. Throws BiliPlayerException for an item without identity, before any request;
    // the resolution's failures pass unchanged and nothing is remembered.
    QCoro::Task<ResolvedQueueEntry> resolveQueueEntry(PlayableItem item,
                                                      std::optional<int> preferredQualityId);

    // Sets the engine's source, the cached file when there is one, and answers the duration
    // it reports. A cached file the engine cannot open is removed from the cache and the
    // stream is played instead. A start below one microsecond is the beginning. With
    // `playing`, the engine is asked to play as soon as the source is handed over, so that the
    // sound comes as the stream loads.
    QCoro::Task<std::optional<std::chrono::microseconds>>
    setSourceForEntry(ResolvedQueueEntry entry, std::chrono::microseconds start,
                      StatusHintSink onStatusHint, std::optional<QString> queueSourceLabel,
                      bool playing = false);

    // Downloads the entry's audio into the cache; logs the outcome, never fails. Nobody waits
    // for it, so it may end after the loader is gone (a new controller, a quit): it touches no
    // member after its first suspension.
    QCoro::Task<void> cacheEntryInBackground(ResolvedQueueEntry entry);

    // The queue with the element at `index` replaced; the queue itself when out of range.
    static QList<PlayableItem> replaceQueueEntry(int index, const PlayableItem& item,
                                                 const QList<PlayableItem>& queue);

    // Forgets every entry of the item (all preferences and qualities; for an item without a
    // cid, every page of its video).
    void removeResolvedEntryCachesForItem(const PlayableItem& item);
    // Forgets the one entry of these three.
    void clearResolvedEntryCache(const PlayableItem& item, PlayerAudioQualityPreference preference,
                                 std::optional<int> preferredQualityId = std::nullopt);

    // The stable id, the preference's stored text and the quality id (or "default"), joined
    // by ":"; e.g. "bvid:BV1A:cid:7:hires:default".
    static QString resolvedEntryCacheKey(const PlayableItem& item,
                                         PlayerAudioQualityPreference preference,
                                         std::optional<int> preferredQualityId);

    // The remembered keys, in the order they were first stored.
    QStringList resolvedEntryKeys() const;

private:
    const ResolvedQueueEntry* findEntry(const QString& key) const;
    void storeEntry(const QString& key, const ResolvedQueueEntry& entry);

    BiliPlayerRepository& m_playerRepository;
    PlayerAudioCacheRepository& m_audioCache;
    PlayerAudioEngine& m_engine;
    SessionReader m_readSession;
    PreferenceReader m_readPreference;
    EventLogger m_logEvent;
    std::vector<std::pair<QString, ResolvedQueueEntry>> m_entries;
};

} // namespace varnette::app
