#pragma once

#include "app/feature/player/domain/audio_stream_info.h"
#include "platform/cache/cached_file.h"
#include "platform/state/provider.h"

#include <QHash>
#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace varnette::cache {
class CacheManager;
class DownloadOutcome;
} // namespace varnette::cache

namespace varnette::app {

struct PlayableItem;

// The player's side of the audio file cache: one file per item and quality, named by
// buildCacheKey, found, downloaded and forgotten. The store behind it enforces the expiry and
// the object limit and chooses the files' names.
class PlayerAudioCacheRepository {
public:
    // `store` is the process's audio cache (AppAudioCacheManager) and must outlive every call.
    explicit PlayerAudioCacheRepository(cache::CacheManager& store);
    ~PlayerAudioCacheRepository();
    PlayerAudioCacheRepository(const PlayerAudioCacheRepository&) = delete;
    PlayerAudioCacheRepository& operator=(const PlayerAudioCacheRepository&) = delete;

    // "audio:", the item's stable id, ":", then the stream's quality id, else its trimmed
    // quality label, else "default".
    static QString buildCacheKey(const AudioStreamInfo& stream, const PlayableItem& item);

    // The cached file of the key whatever its age, or none; a record whose file has vanished
    // is removed and counts as none.
    QCoro::Task<std::optional<cache::CachedFile>> getCachedFile(AudioStreamInfo stream,
                                                                PlayableItem item);
    // The cached file, downloaded first when there is none: from the stream's address, then
    // from each backup address, the first that succeeds. Calls for a key whose download runs
    // share it. Throws the last address's failure, or cache::CacheFileError "Failed to cache
    // audio file." when the stream has no address.
    QCoro::Task<cache::CachedFile> cacheAudio(AudioStreamInfo stream, PlayableItem item);
    QCoro::Task<void> removeCachedFile(AudioStreamInfo stream, PlayableItem item);

private:
    using Downloads = QHash<QString, std::shared_ptr<cache::DownloadOutcome>>;

    cache::CacheManager& m_store;
    // Shared with the downloads under way, which may end after the repository.
    std::shared_ptr<Downloads> m_downloads;
};

// The repository over AppAudioCacheManager.
std::unique_ptr<PlayerAudioCacheRepository> playerAudioCacheRepository(state::ProviderRef& ref);

// The player controller reads it once, when it makes its playback loader, and keeps that
// instance.
inline const state::Provider<PlayerAudioCacheRepository> playerAudioCacheRepositoryProvider{
    "playerAudioCacheRepositoryProvider", playerAudioCacheRepository, state::Lifetime::AutoDispose};

} // namespace varnette::app
