#pragma once

#include "app/feature/player/domain/player_lyrics_cache_entry.h"
#include "platform/state/provider.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace varnette::app {

struct PlayableItem;

// What the lyrics cache needs of a file store. Each operation raises its failure.
struct LyricsFileStore {
    // The path of the key's file, or none.
    std::function<QCoro::Task<std::optional<QString>>(QString key)> lookup;
    std::function<QCoro::Task<void>(QString key, QByteArray bytes, QString extension)> put;
    std::function<QCoro::Task<void>(QString key)> remove;

    // The process's lyrics file cache (AppLyricsCacheManager).
    static LyricsFileStore appLyricsCache();
};

// One small JSON file per item under "lyrics:" and its stable id.
class PlayerLyricsCacheRepository {
public:
    explicit PlayerLyricsCacheRepository(LyricsFileStore store = LyricsFileStore::appLyricsCache());
    PlayerLyricsCacheRepository(const PlayerLyricsCacheRepository&) = delete;
    PlayerLyricsCacheRepository& operator=(const PlayerLyricsCacheRepository&) = delete;

    static QString buildCacheKey(const PlayableItem& item);
    static QString buildCacheKey(const QString& stableId);

    // The item's valid entry, or none. A bad entry (unreadable, not a JSON object, another
    // item's, wrong types, a number not finite or out of range for its integer) is removed and
    // is a miss. A failure of the store's own lookup
    // reaches the caller.
    QCoro::Task<std::optional<PlayerLyricsCacheEntry>> getCachedEntry(PlayableItem item) const;
    // Replaces the entry of its stable id; a failure of the store reaches the caller.
    QCoro::Task<void> saveEntry(PlayerLyricsCacheEntry entry) const;

private:
    QCoro::Task<void> removeQuietly(QString key) const;

    LyricsFileStore m_store;
};

inline const state::Provider<PlayerLyricsCacheRepository> playerLyricsCacheRepositoryProvider{
    "playerLyricsCacheRepositoryProvider",
    [](state::ProviderRef&) { return std::make_unique<PlayerLyricsCacheRepository>(); },
    state::Lifetime::AutoDispose};

} // namespace varnette::app
