#pragma once

#include "platform/cache/cache_manager.h"
#include "platform/cache/image_size.h"
#include "platform/cache/store_files.h"

namespace varnette::cache {

// The image variant of the cache manager: it also hands out image files resized to a requested
// size. A resized image is an object of the same store, under a key made of the size and the
// request's key.
//
// Decoding, scaling and writing run on worker threads (imageWorkPool); the UI thread only looks
// up and records the index rows and waits for the network.
class ImageCacheManager : public CacheManager {
public:
    using CacheManager::CacheManager;

    // The request's image fitted into `size` (aspect ratio kept, never enlarged); the original
    // file when the size is empty or the image fits already. Throws CacheImageError when the
    // file is no image, and what getSingleFile throws.
    QCoro::Task<CachedFile> getImageFile(DownloadRequest request, ImageSize size = {});

    // The folder a worker thread writes a new resized copy into (writeNewStoreFile), and the
    // record of such a copy under the resized key of `key` at `size`.
    const QString& folderForNewFiles();
    QCoro::Task<CachedFile> adoptResizedFile(QString key, ImageSize size, StoredFile file);

    // The key the resized image of `key` is stored under.
    static QString resizedKey(const QString& key, const ImageSize& size);
};

} // namespace varnette::cache
