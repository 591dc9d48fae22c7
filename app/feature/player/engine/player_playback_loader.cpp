/*
 * Resolves queue entries to playable streams, remembers them by key, and loads them into the
 * engine. An entry is looked up in m_entries first and requested from the repository only on a
 * miss. Setting its source tries the cached audio file, and falls back to the remote address when
 * there is none or it fails to load. A separate background call downloads the audio that later
 * loads can find in the cache.
 */
#include "app/feature/player/engine/player_playback_loader.h"

#include "app/common/exception_text.h"
#include "app/feature/player/data/bili_player_exception.h"
#include "app/feature/player/data/bili_player_repository.h"
#include "app/feature/player/data/player_audio_cache_repository.h"
#include "app/feature/player/engine/player_audio_engine.h"
#include "app/feature/player/engine/player_media_item.h"
#include "platform/audio/audio_errors.h"

#include <QUrl>
#include <algorithm>
#include <exception>

namespace varnette::app {

namespace {

// A cached load that another source, a stop or the disposal overtook says nothing about the
// file: it stays, and no stream load is started over the newer source.
bool overtaken(std::exception_ptr error) {
    // An exception_ptr cannot be inspected directly, so it is thrown again to find its type. It
    // must not be null.
    try {
        std::rethrow_exception(error);
    } catch (const audio::AudioLoadInterruptedError&) {
        return true;
    } catch (const audio::AudioPlayerDisposedError&) {
        return true;
    } catch (...) {
        return false;
    }
}

std::optional<std::chrono::microseconds> streamDuration(const AudioStreamInfo& stream) {
    if (!stream.duration) {
        return std::nullopt;
    }
    return std::chrono::duration_cast<std::chrono::microseconds>(*stream.duration);
}

} // namespace

PlayerPlaybackLoader::PlayerPlaybackLoader(BiliPlayerRepository& playerRepository,
                                           PlayerAudioCacheRepository& audioCache,
                                           PlayerAudioEngine& engine, SessionReader readSession,
                                           PreferenceReader readPreference, EventLogger logEvent)
    : m_playerRepository(playerRepository)
    , m_audioCache(audioCache)
    , m_engine(engine)
    , m_readSession(std::move(readSession))
    , m_readPreference(std::move(readPreference))
    , m_logEvent(std::move(logEvent)) {}

// For id "X", preference text "P" and quality 5 the key is "X:P:5"; without a quality it is
// "X:P:default". The id comes first because removeResolvedEntryCachesForItem matches on it as a
// prefix.
QString PlayerPlaybackLoader::resolvedEntryCacheKey(const PlayableItem& item,
                                                    PlayerAudioQualityPreference preference,
                                                    std::optional<int> preferredQualityId) {
    return item.stableId() + QLatin1Char(':') + storedTextOf(preference) + QLatin1Char(':') +
           (preferredQualityId ? QString::number(*preferredQualityId) : QStringLiteral("default"));
}

QCoro::Task<ResolvedQueueEntry>
PlayerPlaybackLoader::resolveQueueEntry(PlayableItem item, std::optional<int> preferredQualityId) {
    // Read once, before the request suspends: both keys stored below use this value even if the
    // setting changes meanwhile.
    const auto preference = m_readPreference();
    const auto requestedKey = resolvedEntryCacheKey(item, preference, preferredQualityId);
    if (const auto* cached = findEntry(requestedKey)) {
        // Copied out at once, since the pointer leads into m_entries, which later calls may
        // change.
        co_return *cached;
    }
    if (!item.hasIdentity()) {
        throw BiliPlayerException(QStringLiteral("当前搜索结果缺少可播放的视频标识。"));
    }
    // Read for each request rather than kept, so a changed login is used the next time. If the
    // request throws, nothing is stored and a later call asks again.
    auto session = m_readSession();
    auto requested = item;
    const PlayerLoadResult result = co_await m_playerRepository.resolveAudioStream(
        std::move(requested), preferredQualityId, preference, std::move(session));

    const ResolvedQueueEntry entry{result.item, result.availableParts, result.audioStream};
    // Found again both by the entry as it was queued and by the completed item that replaces
    // it in the queue (the two differ when the resolution added the cid).
    storeEntry(requestedKey, entry);
    storeEntry(resolvedEntryCacheKey(entry.item, preference, preferredQualityId), entry);
    co_return entry;
}

// The entry must carry an audio stream. It is taken by value, so the reference to its stream stays
// valid across every suspension below.
QCoro::Task<std::optional<std::chrono::microseconds>>
PlayerPlaybackLoader::setSourceForEntry(ResolvedQueueEntry entry, std::chrono::microseconds start,
                                        StatusHintSink onStatusHint,
                                        std::optional<QString> queueSourceLabel, bool playing) {
    const AudioStreamInfo& stream = *entry.audioStream;
    const auto stableId = entry.item.stableId();
    const auto mediaItem =
        buildPlayerMediaItem(entry.item, stream, streamDuration(stream), queueSourceLabel);
    onStatusHint(PlayerStatusHint::connectingStream);
    // Zero and negative starts become no start position at all; 1 µs is the smallest one passed
    // on.
    const auto startPosition = start >= std::chrono::microseconds{1}
                                   ? std::optional<std::chrono::microseconds>(start)
                                   : std::nullopt;

    auto lookedUpStream = stream;
    auto lookedUpItem = entry.item;
    const auto cached =
        co_await m_audioCache.getCachedFile(std::move(lookedUpStream), std::move(lookedUpItem));
    if (cached) {
        // The failure is carried out of the handler because C++ forbids co_await inside a catch
        // block, and removing the file below has to be awaited.
        std::exception_ptr failure;
        try {
            onStatusHint(PlayerStatusHint::loadingCache);
            m_logEvent(
                QStringLiteral("loadQueueIndex:cache-hit"),
                {{QStringLiteral("stableId"), stableId}, {QStringLiteral("path"), cached->path}});
            auto path = cached->path;
            auto tag = mediaItem;
            auto loading = m_engine.setFileSource(std::move(path), startPosition, std::move(tag));
            // The load began when setFileSource was called, as QCoro tasks run at once. Play is
            // therefore requested after the new source has been set going but without waiting for
            // it to finish; the await below then yields the duration.
            if (playing) {
                m_engine.play();
            }
            co_return co_await std::move(loading);
        } catch (...) {
            failure = std::current_exception();
        }
        // Success has already returned inside the try, so failure is set here. This check comes
        // before the removal: an interrupted load must neither delete the file nor go on to the
        // stream.
        if (overtaken(failure)) {
            std::rethrow_exception(failure);
        }
        m_logEvent(QStringLiteral("loadQueueIndex:cache-fallback"),
                   {{QStringLiteral("stableId"), stableId},
                    {QStringLiteral("error"), exceptionText(failure)}});
        auto removedStream = stream;
        auto removedItem = entry.item;
        // The file that would not load is removed before the stream is tried, so the next attempt
        // does not pick it up again.
        co_await m_audioCache.removeCachedFile(std::move(removedStream), std::move(removedItem));
    }

    m_logEvent(QStringLiteral("loadQueueIndex:remote-source"),
               {{QStringLiteral("stableId"), stableId}});
    // As the cache downloads it: the site sends the address already encoded.
    auto address = QUrl::fromEncoded(stream.url.toUtf8(), QUrl::TolerantMode);
    std::optional<audio::AudioHeaders> headers;
    // Empty headers are passed as none, which the engine turns back into an empty set.
    if (!stream.headers.isEmpty()) {
        headers = stream.headers;
    }
    auto tag = mediaItem;
    auto loading = m_engine.setRemoteSource(std::move(address), std::move(headers), startPosition,
                                            std::move(tag));
    // Same order as for the cached file: start the load, request play, then wait.
    if (playing) {
        m_engine.play();
    }
    co_return co_await std::move(loading);
}

// A failed download is logged and not rethrown, so awaiting this task does not report it. After
// the download resumes, only locals are used, never the loader's members.
QCoro::Task<void> PlayerPlaybackLoader::cacheEntryInBackground(ResolvedQueueEntry entry) {
    const auto stableId = entry.item.stableId();
    // Copied: the loader may be destroyed while the download runs.
    const EventLogger logEvent = m_logEvent;
    std::exception_ptr failure;
    try {
        auto stream = *entry.audioStream;
        auto item = entry.item;
        co_await m_audioCache.cacheAudio(std::move(stream), std::move(item));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        logEvent(QStringLiteral("audio-cache:failed"),
                 {{QStringLiteral("stableId"), stableId},
                  {QStringLiteral("error"), exceptionText(failure)}});
    } else {
        logEvent(QStringLiteral("audio-cache:completed"), {{QStringLiteral("stableId"), stableId}});
    }
}

// Gives back a changed copy and leaves the caller's list as it was. For a queue of three, indexes
// -1 and 3 return it unchanged.
QList<PlayableItem> PlayerPlaybackLoader::replaceQueueEntry(int index, const PlayableItem& item,
                                                            const QList<PlayableItem>& queue) {
    if (index < 0 || index >= queue.size()) {
        return queue;
    }
    auto replaced = queue;
    replaced[index] = item;
    return replaced;
}

void PlayerPlaybackLoader::removeResolvedEntryCachesForItem(const PlayableItem& item) {
    // The colon ends the id, so removing "ab" does not also remove the entries of "abc". Every
    // preference and quality of the item goes.
    const auto prefix = item.stableId() + QLatin1Char(':');
    std::erase_if(m_entries, [&](const auto& stored) { return stored.first.startsWith(prefix); });
}

// Drops just the one exact key: clearing "X:P:5" keeps "X:P:default".
void PlayerPlaybackLoader::clearResolvedEntryCache(const PlayableItem& item,
                                                   PlayerAudioQualityPreference preference,
                                                   std::optional<int> preferredQualityId) {
    const auto key = resolvedEntryCacheKey(item, preference, preferredQualityId);
    std::erase_if(m_entries, [&](const auto& stored) { return stored.first == key; });
}

QStringList PlayerPlaybackLoader::resolvedEntryKeys() const {
    QStringList keys;
    for (const auto& stored : m_entries) {
        keys << stored.first;
    }
    return keys;
}

// Returns null when the key is absent. The pointer must not be held across a change to m_entries.
const ResolvedQueueEntry* PlayerPlaybackLoader::findEntry(const QString& key) const {
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [&](const auto& stored) { return stored.first == key; });
    return found == m_entries.end() ? nullptr : &found->second;
}

void PlayerPlaybackLoader::storeEntry(const QString& key, const ResolvedQueueEntry& entry) {
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [&](const auto& stored) { return stored.first == key; });
    // Overwriting keeps one record per key, also when resolveQueueEntry stores the same entry
    // twice because both its keys are equal.
    if (found != m_entries.end()) {
        found->second = entry;
        return;
    }
    m_entries.emplace_back(key, entry);
}

} // namespace varnette::app
