#pragma once

#include "platform/cache/cache_config.h"
#include "platform/cache/cache_index.h"
#include "platform/cache/cached_file.h"
#include "platform/cache/download_limiter.h"
#include "platform/cache/store_files.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QTimer>
#include <memory>
#include <optional>

namespace varnette::http {
class HttpClient;
}

namespace varnette::cache {

class DownloadOutcome;

// The state of one store behind a CacheManager. Operations in flight hold it by a shared
// pointer, so a manager may go while they run. The folder is checked and the index opened on
// first use; a failure there is thrown again on every later use until it succeeds.
class CacheStore {
public:
    explicit CacheStore(CacheConfig config);
    ~CacheStore();
    CacheStore(const CacheStore&) = delete;
    CacheStore& operator=(const CacheStore&) = delete;

    const CacheConfig& config() const { return m_config; }
    QDateTime now() const;

    // The object, or none; a row whose file is gone is removed and reads as none. A hit counts
    // as a use. Schedules a clean-up.
    std::optional<CachedFile> lookUp(const QString& key);
    // Stores the bytes under the key in a new file, replacing an earlier object of the key.
    CachedFile put(const QString& key, const QByteArray& bytes, const QString& extension);
    // The folder new files are written into (writeNewStoreFile), checked and the index opened
    // first.
    const QString& folderForNewFiles();
    // Makes a file written there the key's object, replacing an earlier one; the file is
    // deleted when the index refuses it.
    CachedFile adopt(const QString& key, const StoredFile& file);
    void remove(const QString& key);
    // Deletes every file the index lists, then every row.
    void empty();
    qint64 indexedSize();

    // Runs the clean-up now; answers how many objects went.
    int cleanUp();
    bool isCleanUpPending() const { return m_cleanUpTimer.isActive(); }

    http::HttpClient& httpClient() const;
    DownloadLimiter& limiter() { return m_limiter; }
    // The downloads under way, by key.
    QHash<QString, std::shared_ptr<DownloadOutcome>>& downloads() { return m_downloads; }

private:
    CacheIndex& index();
    void scheduleCleanUp();
    void runScheduledCleanUp();
    CachedFile describe(const IndexRow& row) const;

    CacheConfig m_config;
    std::unique_ptr<CacheIndex> m_index;
    DownloadLimiter m_limiter;
    QTimer m_cleanUpTimer;
    QHash<QString, std::shared_ptr<DownloadOutcome>> m_downloads;
};

} // namespace varnette::cache
