/*
 * Keeps each item's lyrics entry as a JSON file, reached through three replaceable store
 * operations. A read looks up the path, parses the file and checks whose entry it is, and whatever
 * fails on the way after the lookup is removed and reported as a miss. A save writes under the key
 * that a later read of the same stable id builds.
 */
#include "app/feature/player/data/player_lyrics_cache_repository.h"

#include "app/core/cache/app_cache_managers.h"
#include "app/feature/player/domain/playable_item.h"
#include "platform/json/json_reader.h"
#include "platform/json/json_writer.h"

#include <QFile>
#include <QFileInfo>

namespace varnette::app {

LyricsFileStore LyricsFileStore::appLyricsCache() {
    LyricsFileStore store;
    // These lambdas capture nothing and take their arguments by value, so a suspended coroutine
    // does not depend on the lambda object staying alive. The cache manager is fetched at each
    // call, not when the store is built.
    store.lookup = [](QString key) -> QCoro::Task<std::optional<QString>> {
        const auto file = co_await AppLyricsCacheManager::instance().getFileFromCache(key);
        if (!file) {
            co_return std::nullopt;
        }
        co_return file->path;
    };
    store.put = [](QString key, QByteArray bytes, QString extension) -> QCoro::Task<void> {
        co_await AppLyricsCacheManager::instance().putFile(std::move(key), std::move(bytes),
                                                           std::move(extension));
    };
    store.remove = [](QString key) { return AppLyricsCacheManager::instance().removeFile(key); };
    return store;
}

PlayerLyricsCacheRepository::PlayerLyricsCacheRepository(LyricsFileStore store)
    : m_store(std::move(store)) {}

QString PlayerLyricsCacheRepository::buildCacheKey(const PlayableItem& item) {
    return buildCacheKey(item.stableId());
}

// Both reading and saving end up here, so the two cannot disagree on the key's form.
QString PlayerLyricsCacheRepository::buildCacheKey(const QString& stableId) {
    return QStringLiteral("lyrics:") + stableId;
}

QCoro::Task<void> PlayerLyricsCacheRepository::removeQuietly(QString key) const {
    try {
        co_await m_store.remove(std::move(key));
    } catch (...) {
        // The entry is a miss either way; the store drops what it cannot remove later.
    }
}

QCoro::Task<std::optional<PlayerLyricsCacheEntry>>
PlayerLyricsCacheRepository::getCachedEntry(PlayableItem item) const {
    const QString key = buildCacheKey(item);
    // Awaited outside the try block, so a failing lookup is not mistaken for a bad entry and
    // nothing is removed.
    const std::optional<QString> path = co_await m_store.lookup(key);
    if (!path) {
        co_return std::nullopt;
    }
    std::optional<PlayerLyricsCacheEntry> entry;
    if (QFileInfo::exists(*path)) {
        try {
            QFile file(*path);
            if (file.open(QIODevice::ReadOnly)) {
                const json::Value decoded = json::parse(QByteArrayView(file.readAll()));
                if (decoded.isObject()) {
                    auto read = PlayerLyricsCacheEntry::fromJson(decoded.asObject());
                    // The file must name the item asked for; otherwise its lyrics would be shown
                    // for another one.
                    if (read.stableId == item.stableId()) {
                        entry = std::move(read);
                    }
                }
            }
        } catch (...) {
            entry.reset();
        }
    }
    // Removal waits until after the try block because co_await is not allowed in a catch handler.
    // By then the QFile has gone out of scope and is closed.
    if (!entry) {
        co_await removeQuietly(key);
    }
    co_return entry;
}

QCoro::Task<void> PlayerLyricsCacheRepository::saveEntry(PlayerLyricsCacheEntry entry) const {
    const QByteArray bytes = json::writeCompact(json::Value(entry.toJson()));
    co_await m_store.put(buildCacheKey(entry.stableId), bytes, QStringLiteral("json"));
}

} // namespace varnette::app
