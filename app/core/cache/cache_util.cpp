#include "app/core/cache/cache_util.h"

#include "app/core/cache/app_cache_managers.h"
#include "platform/cache/cache_errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace varnette::app {

namespace {

QString lyricsDirectory() {
    return appCacheStoreDirectory(appCacheEnvironment(), AppLyricsCacheManager::storeName);
}

// The lyrics folder as a QDir, or none when it doesn't exist. Throws when it can't be listed.
std::optional<QDir> listableLyricsFolder() {
    const QString path = lyricsDirectory();
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) {
        return std::nullopt;
    }
    if (info.isSymLink() || !info.isDir() || !info.isReadable() || !info.isExecutable()) {
        throw cache::CacheDirectoryError(
            QStringLiteral("The lyrics cache folder %1 can't be listed.").arg(path));
    }
    return QDir(path);
}

} // namespace

QCoro::Task<qint64> CacheUtil::getImageCacheSizeBytes() {
    co_return co_await AppImageCacheManager::instance().indexedSizeBytes();
}

QCoro::Task<qint64> CacheUtil::getAudioCacheSizeBytes() {
    co_return co_await AppAudioCacheManager::instance().indexedSizeBytes();
}

QCoro::Task<qint64> CacheUtil::getLyricsCacheSizeBytes() {
    const auto folder = listableLyricsFolder();
    qint64 total = 0;
    if (folder) {
        for (const auto& file :
             folder->entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
            total += file.size();
        }
    }
    co_return total;
}

QCoro::Task<qint64> CacheUtil::getTotalCacheSizeBytes() {
    auto image = getImageCacheSizeBytes();
    auto audio = getAudioCacheSizeBytes();
    auto lyrics = getLyricsCacheSizeBytes();
    const qint64 imageBytes = co_await image;
    const qint64 audioBytes = co_await audio;
    const qint64 lyricsBytes = co_await lyrics;
    co_return imageBytes + audioBytes + lyricsBytes;
}

QCoro::Task<void> CacheUtil::clearImageCache() {
    co_await AppImageCacheManager::instance().emptyCache();
}

QCoro::Task<void> CacheUtil::clearAudioCache() {
    co_await AppAudioCacheManager::instance().emptyCache();
}

QCoro::Task<void> CacheUtil::clearLyricsCache() {
    co_await AppLyricsCacheManager::instance().emptyCache();
    const QDir folder(lyricsDirectory());
    for (const auto& entry : folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                  QDir::NoDotAndDotDot)) {
        // Failures are skipped: what is left is retried by the next clearing.
        if (entry.isDir() && !entry.isSymLink()) {
            QDir(entry.absoluteFilePath()).removeRecursively();
        } else {
            QFile::remove(entry.absoluteFilePath());
        }
    }
}

} // namespace varnette::app
