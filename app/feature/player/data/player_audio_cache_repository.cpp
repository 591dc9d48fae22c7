#include "app/feature/player/data/player_audio_cache_repository.h"

#include "app/core/cache/app_cache_managers.h"
#include "app/feature/player/domain/playable_item.h"
#include "platform/cache/cache_errors.h"
#include "platform/cache/cache_manager.h"
#include "platform/cache/download_outcome.h"

#include <QStringList>
#include <exception>
#include <qcoro/qcorosignal.h>

namespace varnette::app {

// The coroutines below use `this` only before they first suspend: what they need later (the
// process's store and the map of downloads) is held in locals, so a repository disposed while
// a download runs leaves nothing dangling.

namespace {

QString qualityPart(const AudioStreamInfo& stream) {
    if (stream.qualityId) {
        return QString::number(*stream.qualityId);
    }
    if (stream.qualityLabel) {
        return stream.qualityLabel->trimmed();
    }
    return QStringLiteral("default");
}

http::HttpHeaders headersOf(const AudioStreamInfo& stream) {
    http::HttpHeaders headers;
    for (const auto& [name, value] : stream.headers) {
        headers.add(name, value);
    }
    return headers;
}

// Each address in turn under the same key; an address that fails gives way to the next.
QCoro::Task<cache::CachedFile> downloadAudio(cache::CacheManager& store, AudioStreamInfo stream,
                                             QString key) {
    QStringList addresses{stream.url};
    addresses += stream.backupUrls;
    addresses.removeAll(QString());
    const http::HttpHeaders headers = headersOf(stream);
    std::exception_ptr lastFailure;
    for (const QString& address : std::as_const(addresses)) {
        // Arguments of awaited calls are named, here and below: g++ 12 destroys a temporary of
        // the co_await's full expression wrongly when the call suspends.
        cache::DownloadRequest request{address, key, headers};
        try {
            co_return co_await store.getSingleFile(std::move(request));
        } catch (...) {
            lastFailure = std::current_exception();
        }
    }
    if (lastFailure) {
        std::rethrow_exception(lastFailure);
    }
    throw cache::CacheFileError(QStringLiteral("Failed to cache audio file."));
}

QCoro::Task<cache::CachedFile> awaitShared(std::shared_ptr<cache::DownloadOutcome> outcome) {
    if (!outcome->isSettled()) {
        co_await qCoro(outcome.get(), &cache::DownloadOutcome::settled);
    }
    co_return outcome->result();
}

} // namespace

PlayerAudioCacheRepository::PlayerAudioCacheRepository(cache::CacheManager& store)
    : m_store(store)
    , m_downloads(std::make_shared<Downloads>()) {}

PlayerAudioCacheRepository::~PlayerAudioCacheRepository() = default;

QString PlayerAudioCacheRepository::buildCacheKey(const AudioStreamInfo& stream,
                                                  const PlayableItem& item) {
    return QStringLiteral("audio:") + item.stableId() + QLatin1Char(':') + qualityPart(stream);
}

QCoro::Task<std::optional<cache::CachedFile>>
PlayerAudioCacheRepository::getCachedFile(AudioStreamInfo stream, PlayableItem item) {
    // The store's lookup answers a record of any age, and drops one whose file is gone.
    const QString key = buildCacheKey(stream, item);
    co_return co_await m_store.getFileFromCache(key);
}

QCoro::Task<cache::CachedFile> PlayerAudioCacheRepository::cacheAudio(AudioStreamInfo stream,
                                                                      PlayableItem item) {
    cache::CacheManager& store = m_store;
    const std::shared_ptr<Downloads> downloads = m_downloads;
    const QString key = buildCacheKey(stream, item);
    const std::optional<cache::CachedFile> cached = co_await store.getFileFromCache(key);
    if (cached) {
        co_return *cached;
    }
    if (const auto running = downloads->value(key)) {
        co_return co_await awaitShared(running);
    }
    const auto outcome = std::make_shared<cache::DownloadOutcome>();
    downloads->insert(key, outcome);
    std::optional<cache::CachedFile> file;
    std::exception_ptr failure;
    try {
        file = co_await downloadAudio(store, std::move(stream), key);
    } catch (...) {
        failure = std::current_exception();
    }
    // Out of the map before the sharers resume, so that one asking again starts afresh and
    // none of them can take a later download's entry out.
    downloads->remove(key);
    if (failure) {
        outcome->fail(failure);
        std::rethrow_exception(failure);
    }
    outcome->succeed(*file);
    co_return *file;
}

QCoro::Task<void> PlayerAudioCacheRepository::removeCachedFile(AudioStreamInfo stream,
                                                               PlayableItem item) {
    const QString key = buildCacheKey(stream, item);
    co_await m_store.removeFile(key);
}

std::unique_ptr<PlayerAudioCacheRepository> playerAudioCacheRepository(state::ProviderRef&) {
    return std::make_unique<PlayerAudioCacheRepository>(AppAudioCacheManager::instance());
}

} // namespace varnette::app
