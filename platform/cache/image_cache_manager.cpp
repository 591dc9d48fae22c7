/*
 * Serves images at a requested size out of the store that also holds their originals. A resized
 * copy is looked up first; on a miss the original is fetched, shrunk on a worker thread and
 * recorded under a key that carries the size. The worker gets only a path, a size and a folder,
 * while the store itself is used before and after its run.
 */
#include "platform/cache/image_cache_manager.h"

#include "platform/async/worker_result.h"
#include "platform/cache/cache_store.h"
#include "platform/cache/image_resize.h"
#include "platform/cache/image_work_pool.h"
#include "platform/cache/store_download.h"

#include <qcoro/qcorofuture.h>

namespace varnette::cache {

namespace {

QCoro::Task<CachedFile> fetchImage(std::shared_ptr<CacheStore> store, DownloadRequest request,
                                   ImageSize size) {
    if (size.isEmpty()) {
        co_return co_await fetchIntoStore(std::move(store), std::move(request));
    }
    const QString key = ImageCacheManager::resizedKey(request.effectiveKey(), size);
    if (auto cached = store->lookUp(key)) {
        co_return *cached;
    }
    // The store is copied here, not moved, because adopt() below still needs it after the wait.
    const CachedFile original = co_await fetchIntoStore(store, std::move(request));
    QFuture<async::WorkerResult<std::optional<StoredFile>>> resizing = async::startOnWorker(
        &imageWorkPool(),
        [path = original.path, size,
         folder = store->folderForNewFiles()]() -> std::optional<StoredFile> {
            const ResizedImage resized = resizeImageFile(path, size);
            if (!resized.hasCopy()) {
                return std::nullopt;
            }
            return writeNewStoreFile(folder, resized.copyBytes, resized.copyExtension);
        });
    async::WorkerResult<std::optional<StoredFile>> resized = co_await resizing;
    const std::optional<StoredFile> copy = resized.take();
    // The image fits already. Nothing is recorded under the resized key, so the next request for
    // this size reads the original again.
    if (!copy) {
        co_return original;
    }
    co_return store->adopt(key, *copy);
}

QString keySideText(const std::optional<int>& side) {
    return side ? QString::number(*side) : QString();
}

} // namespace

QCoro::Task<CachedFile> ImageCacheManager::getImageFile(DownloadRequest request, ImageSize size) {
    // The coroutine's frame owns the store and holds no pointer to this manager.
    return fetchImage(store(), std::move(request), size);
}

const QString& ImageCacheManager::folderForNewFiles() {
    return store()->folderForNewFiles();
}

QCoro::Task<CachedFile> ImageCacheManager::adoptResizedFile(QString key, ImageSize size,
                                                            StoredFile file) {
    co_return store()->adopt(resizedKey(key, size), file);
}

QString ImageCacheManager::resizedKey(const QString& key, const ImageSize& size) {
    // A side that is not given leaves its place empty: key "k" at width 200 alone becomes
    // "resized_w200_h_k".
    return QStringLiteral("resized_w%1_h%2_%3")
        .arg(keySideText(size.width()), keySideText(size.height()), key);
}

} // namespace varnette::cache
