/*
 * Offers a store's operations as QCoro tasks and leaves the work to the shared store and the
 * download and put functions. QCoro starts a task when it is called, so lookups, removals and
 * clean-ups have already run on the calling thread when the task is returned. What they throw is
 * kept in the task and reaches whoever awaits it.
 */
#include "platform/cache/cache_manager.h"

#include "platform/cache/cache_store.h"
#include "platform/cache/store_download.h"
#include "platform/cache/store_put.h"

namespace varnette::cache {

// The coroutines below use `this` only before they first suspend, or not at all: whatever
// runs longer holds the store itself.

CacheManager::CacheManager(CacheConfig config)
    : m_store(std::make_shared<CacheStore>(std::move(config))) {}

CacheManager::~CacheManager() = default;

const CacheConfig& CacheManager::config() const {
    return m_store->config();
}

QCoro::Task<std::optional<CachedFile>> CacheManager::getFileFromCache(QString key) {
    co_return m_store->lookUp(key);
}

QCoro::Task<CachedFile> CacheManager::getSingleFile(DownloadRequest request) {
    // No coroutine of its own: the caller gets the task of the function it calls.
    return fetchIntoStore(m_store, std::move(request));
}

QCoro::Task<CachedFile> CacheManager::downloadFile(DownloadRequest request) {
    return downloadIntoStore(m_store, std::move(request));
}

QCoro::Task<CachedFile> CacheManager::putFile(QString key, QByteArray bytes,
                                              QString fileExtension) {
    // The arguments are taken by value and so live in this coroutine's frame until they are moved
    // on.
    co_return co_await putOffTheUiThread(m_store, std::move(key), std::move(bytes),
                                         std::move(fileExtension));
}

QCoro::Task<void> CacheManager::removeFile(QString key) {
    m_store->remove(key);
    co_return;
}

QCoro::Task<void> CacheManager::emptyCache() {
    m_store->empty();
    co_return;
}

QCoro::Task<qint64> CacheManager::indexedSizeBytes() {
    co_return m_store->indexedSize();
}

QCoro::Task<int> CacheManager::cleanUp() {
    co_return m_store->cleanUp();
}

bool CacheManager::isCleanUpPending() const {
    return m_store->isCleanUpPending();
}

} // namespace varnette::cache
