/*
 * Joins the playback loader and the audio engine behind the controller's interface. Resolving,
 * caching and source loading go to m_loader, which sets its sources on the same m_engine that
 * play, pause, stop, seek and volume reach directly. The engine's reports travel the other way,
 * re-emitted as this object's own signals.
 */
#include "app/feature/player/engine/player_engine_backend.h"

namespace varnette::app {

// The preference reader is needed twice: m_readPreference takes a copy first, and only then is the
// parameter moved into the loader. Moving it earlier would leave one of the two without a usable
// reader.
PlayerEngineBackend::PlayerEngineBackend(BiliPlayerRepository& playerRepository,
                                         PlayerAudioCacheRepository& audioCache,
                                         PlayerPlaybackLoader::SessionReader readSession,
                                         PlayerPlaybackLoader::PreferenceReader readPreference,
                                         PlayerPlaybackLoader::EventLogger logEvent)
    : m_readPreference(readPreference)
    , m_loader(playerRepository, audioCache, m_engine, std::move(readSession),
               std::move(readPreference), std::move(logEvent)) {
    connect(&m_engine, &PlayerAudioEngine::positionStream, this,
            &PlayerPlaybackBackend::positionStream);
    connect(&m_engine, &PlayerAudioEngine::bufferedPositionStream, this,
            &PlayerPlaybackBackend::bufferedPositionStream);
    connect(&m_engine, &PlayerAudioEngine::durationStream, this,
            &PlayerPlaybackBackend::durationStream);
    connect(&m_engine, &PlayerAudioEngine::volumeStream, this,
            &PlayerPlaybackBackend::volumeStream);
    connect(&m_engine, &PlayerAudioEngine::errorStream, this, &PlayerPlaybackBackend::errorStream);
    connect(&m_engine, &PlayerAudioEngine::playerStateStream, this,
            &PlayerPlaybackBackend::playerStateStream);
    connect(&m_engine, &PlayerAudioEngine::soundStream, this, &PlayerPlaybackBackend::soundStream);
}

PlayerEngineBackend::~PlayerEngineBackend() = default;

QCoro::Task<ResolvedQueueEntry>
PlayerEngineBackend::resolveQueueEntry(PlayableItem item, std::optional<int> qualityId) {
    ResolvedQueueEntry entry = co_await m_loader.resolveQueueEntry(item, qualityId);
    co_return entry;
}

// Builds the key from the preference as it reads now, just as the loader does when resolving. An
// entry stored under another preference or quality therefore does not count, and the answer can
// change when the preference does.
bool PlayerEngineBackend::hasResolvedEntry(const PlayableItem& item,
                                           std::optional<int> qualityId) const {
    const QString key =
        PlayerPlaybackLoader::resolvedEntryCacheKey(item, m_readPreference(), qualityId);
    return m_loader.resolvedEntryKeys().contains(key);
}

// Completes once the loader has set the source, from the cached file or the stream, with the
// duration the engine reported for it.
QCoro::Task<std::optional<std::chrono::microseconds>>
PlayerEngineBackend::setSourceForEntry(ResolvedQueueEntry entry, std::chrono::microseconds start,
                                       StatusHintSink onStatusHint, std::optional<QString> label,
                                       bool playing) {
    const std::optional<std::chrono::microseconds> duration =
        co_await m_loader.setSourceForEntry(entry, start, onStatusHint, label, playing);
    co_return duration;
}

QCoro::Task<void> PlayerEngineBackend::cacheEntryInBackground(ResolvedQueueEntry entry) {
    co_await m_loader.cacheEntryInBackground(entry);
}

void PlayerEngineBackend::removeResolvedEntryCachesForItem(const PlayableItem& item) {
    m_loader.removeResolvedEntryCachesForItem(item);
}

void PlayerEngineBackend::clearResolvedEntryCache(const PlayableItem& item,
                                                  PlayerAudioQualityPreference preference,
                                                  std::optional<int> qualityId) {
    m_loader.clearResolvedEntryCache(item, preference, qualityId);
}

// The engine's play returns nothing, so this task is already complete when the caller gets it. An
// exception from the engine is kept in the task and surfaces when it is awaited.
QCoro::Task<void> PlayerEngineBackend::play() {
    m_engine.play();
    co_return;
}

QCoro::Task<void> PlayerEngineBackend::pause() {
    co_await m_engine.pause();
}

QCoro::Task<void> PlayerEngineBackend::stop() {
    co_await m_engine.stop();
}

QCoro::Task<void> PlayerEngineBackend::seek(std::chrono::microseconds position) {
    co_await m_engine.seek(position);
}

// Completes without suspending, like play: the interface wants a task, but the engine call is
// synchronous.
QCoro::Task<void> PlayerEngineBackend::setVolume(double volume) {
    m_engine.setVolume(volume);
    co_return;
}

QCoro::Task<void> PlayerEngineBackend::dispose() {
    m_engine.dispose();
    co_return;
}

} // namespace varnette::app
