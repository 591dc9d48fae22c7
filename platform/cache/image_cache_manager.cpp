#include "platform/cache/image_cache_manager.h"

#include "platform/cache/cache_store.h"
#include "platform/cache/image_resize.h"
#include "platform/cache/store_download.h"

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
    const CachedFile original = co_await fetchIntoStore(store, std::move(request));
    const auto resized = resizeImageFile(original.path, size);
    if (!resized) {
        co_return original;
    }
    co_return store->put(key, resized->bytes, resized->extension);
}

QString keySideText(const std::optional<int>& side) {
    return side ? QString::number(*side) : QString();
}

} // namespace

QCoro::Task<CachedFile> ImageCacheManager::getImageFile(DownloadRequest request, ImageSize size) {
    return fetchImage(store(), std::move(request), size);
}

QString ImageCacheManager::resizedKey(const QString& key, const ImageSize& size) {
    return QStringLiteral("resized_w%1_h%2_%3")
        .arg(keySideText(size.width()), keySideText(size.height()), key);
}

} // namespace varnette::cache
