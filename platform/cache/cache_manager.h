#pragma once

#include "platform/cache/cache_config.h"
#include "platform/cache/cached_file.h"
#include "platform/cache/download_request.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace varnette::cache {

class CacheStore;

// A store of keyed files with an expiry and an object limit, downloaded over HTTP and indexed in
// SQLite. File names are generated, never taken from keys.
//
// About cleanUpDelay after a lookup (one clean-up pending at a time) the store removes the
// objects last used before now less the expiry, then, of those not used within the last 24
// hours, every one after the maxObjects most recently used; at most 100 objects at a time.
//
// The index is SQLite on the UI thread: one short statement per call on a small table, without
// waiting for the disk on each commit.
class CacheManager {
public:
    explicit CacheManager(CacheConfig config);
    ~CacheManager();
    CacheManager(const CacheManager&) = delete;
    CacheManager& operator=(const CacheManager&) = delete;

    const CacheConfig& config() const;

    // The object of the key, or none; a row whose file is gone reads as none and is removed.
    // A hit counts as a use.
    QCoro::Task<std::optional<CachedFile>> getFileFromCache(QString key);
    // The cached object, downloaded first when there is none.
    QCoro::Task<CachedFile> getSingleFile(DownloadRequest request);
    // Downloads anew and replaces any object of the key. See downloadIntoStore for failures.
    QCoro::Task<CachedFile> downloadFile(DownloadRequest request);
    // Stores the bytes under the key; `fileExtension` names the file's type ("json", "jpg").
    QCoro::Task<CachedFile> putFile(QString key, QByteArray bytes, QString fileExtension);
    QCoro::Task<void> removeFile(QString key);
    // Deletes every file the index lists, then every index row.
    QCoro::Task<void> emptyCache();
    // The sum of the lengths the index records.
    QCoro::Task<qint64> indexedSizeBytes();

    // Runs the clean-up now; answers how many objects went.
    QCoro::Task<int> cleanUp();
    bool isCleanUpPending() const;

protected:
    const std::shared_ptr<CacheStore>& store() const { return m_store; }

private:
    std::shared_ptr<CacheStore> m_store;
};

} // namespace varnette::cache
