/*
 * Ties the files in a store's folder to the rows of its index. Operations reach the index through
 * one accessor, which checks the folders and opens the database on first use. New files are
 * written first and then adopted into the index, so a row is not recorded before its file. Lookups
 * refresh the time of use and start a single-shot timer, whose timeout runs the clean-up.
 */
#include "platform/cache/cache_store.h"

#include "platform/cache/cache_clean_up.h"
#include "platform/cache/cache_errors.h"
#include "platform/cache/download_outcome.h"
#include "platform/cache/private_directory.h"
#include "platform/cache/store_file_names.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <stdexcept>

namespace varnette::cache {

Q_LOGGING_CATEGORY(lcCache, "varnette.cache")

CacheStore::CacheStore(CacheConfig config)
    : m_config(std::move(config))
    , m_limiter(m_config.maxConcurrentDownloads) {
    m_cleanUpTimer.setSingleShot(true);
    m_cleanUpTimer.setInterval(m_config.cleanUpDelay);
    // Capturing this is enough here: the timer is a member, so the connection ends with the store.
    QObject::connect(&m_cleanUpTimer, &QTimer::timeout, [this] { runScheduledCleanUp(); });
}

CacheStore::~CacheStore() = default;

QDateTime CacheStore::now() const {
    return m_config.clock ? m_config.clock() : QDateTime::currentDateTimeUtc();
}

CacheIndex& CacheStore::index() {
    if (m_index) {
        return *m_index;
    }
    // The folder the store's folder lies in is checked too: inside a folder someone else can
    // write to, the store's own folder could be swapped.
    ensurePrivateDirectory(QFileInfo(m_config.directory).path());
    ensurePrivateDirectory(m_config.directory);
    const QString databaseFolder = QFileInfo(m_config.databasePath).path();
    if (!QDir().mkpath(databaseFolder)) {
        throw CacheDatabaseError(
            QStringLiteral("The folder of the cache index %1 could not be created.")
                .arg(m_config.databasePath));
    }
    if (!m_config.openDatabase) {
        throw std::logic_error("a cache store needs a database opener");
    }
    // Set only once the database is open and its table exists. After a failure the pointer stays
    // empty, and the next call repeats every step.
    m_index = std::make_unique<CacheIndex>(m_config.openDatabase(m_config.databasePath));
    return *m_index;
}

CachedFile CacheStore::describe(const IndexRow& row) const {
    return {row.key, storeFilePath(m_config.directory, row.fileName), row.length, row.validTill,
            row.lastUsed};
}

std::optional<CachedFile> CacheStore::lookUp(const QString& key) {
    auto& rows = index();
    scheduleCleanUp();
    auto row = rows.find(key);
    if (!row) {
        return std::nullopt;
    }
    // The row alone proves nothing, as the file can vanish without the index knowing.
    if (!QFileInfo(storeFilePath(m_config.directory, row->fileName)).isFile()) {
        rows.remove(row->id);
        return std::nullopt;
    }
    // The copy is updated along with the row, so the answer carries the new time. A hit leaves
    // validTill as it was.
    row->lastUsed = now();
    rows.touch(row->id, row->lastUsed);
    return describe(*row);
}

CachedFile CacheStore::put(const QString& key, const QByteArray& bytes, const QString& extension) {
    return adopt(key, writeNewStoreFile(folderForNewFiles(), bytes, extension));
}

const QString& CacheStore::folderForNewFiles() {
    // Called for its checks and its opening of the index; the result is not needed.
    index();
    return m_config.directory;
}

CachedFile CacheStore::adopt(const QString& key, const StoredFile& file) {
    std::optional<QString> replaced;
    // The id 0 is a placeholder: the index ignores it and the answer does not contain it.
    IndexRow row{0, key, file.fileName, file.length, {}, now()};
    // Counted from the same instant as lastUsed: with an expiry of 60000 ms, an object stored at
    // 12:00:00 is valid till 12:01:00.
    row.validTill = row.lastUsed.addMSecs(m_config.expiry.count());
    try {
        replaced = index().put(row);
    } catch (...) {
        // Without a row nothing would find this file again, since clean-up and emptying go by the
        // index.
        removeStoreFile(m_config.directory, file.fileName);
        throw;
    }
    // The old file goes only after the row names the new one. The comparison keeps the adopted
    // file from being deleted if both names are equal.
    if (replaced && *replaced != file.fileName) {
        removeStoreFile(m_config.directory, *replaced);
    }
    return describe(row);
}

void CacheStore::remove(const QString& key) {
    auto& rows = index();
    // An unknown key is no error and changes nothing.
    if (const auto row = rows.find(key)) {
        removeStoreFile(m_config.directory, row->fileName);
        rows.remove(row->id);
    }
}

void CacheStore::empty() {
    auto& rows = index();
    for (const auto& fileName : rows.allFileNames()) {
        removeStoreFile(m_config.directory, fileName);
    }
    rows.removeAll();
}

qint64 CacheStore::indexedSize() {
    return index().totalLength();
}

int CacheStore::cleanUp() {
    return cleanUpStore(index(), m_config.directory, now(), {m_config.expiry, m_config.maxObjects});
}

http::HttpClient& CacheStore::httpClient() const {
    if (!m_config.httpClient) {
        throw std::logic_error("a cache store that downloads needs an HTTP client");
    }
    return *m_config.httpClient;
}

void CacheStore::scheduleCleanUp() {
    // A running timer is not restarted, or steady lookups would keep putting the clean-up off.
    if (!m_cleanUpTimer.isActive()) {
        m_cleanUpTimer.start();
    }
}

// Called from the event loop, through which Qt does not support exceptions passing, so they are
// caught here.
void CacheStore::runScheduledCleanUp() {
    // Nobody awaits a scheduled clean-up: a failure is logged, and the next lookup tries again.
    try {
        const int removed = cleanUp();
        if (removed > 0) {
            qCDebug(lcCache).noquote()
                << "clean-up of" << m_config.storeName << "removed" << removed << "objects";
        }
    } catch (const std::exception& error) {
        qCWarning(lcCache).noquote()
            << "clean-up of" << m_config.storeName << "failed:" << error.what();
    }
}

} // namespace varnette::cache
