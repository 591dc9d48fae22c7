#pragma once

// A temporary store with the three favourites boxes, a repository over it and a clock that
// moves one second per reading, so every timestamp of a test is distinct and predictable.
#include "app/feature/favorites/data/favorites_local_repository.h"
#include "app/feature/player/domain/playable_item.h"
#include "tests/app/core/storage/box_test_support.h"

#include <memory>
#include <ostream>

namespace varnette::app {

inline void PrintTo(const FavoritesState& state, std::ostream* os) {
    *os << state.toString().toStdString();
}

} // namespace varnette::app

namespace varnette::app::testing {

inline time::DateTime favoritesTestTime(int seconds) {
    // 2024-05-01T12:00:00.000 local time, then whole seconds on.
    return time::DateTime::fromMillisecondsSinceEpoch(1714564800000 + seconds * 1000LL, false);
}

inline PlayableItem favoritesTestItem(const QString& bvid, std::optional<qint64> cid = 7,
                                      std::optional<int> page = 1) {
    PlayableItem item;
    item.aid = 100;
    item.bvid = bvid;
    item.title = QStringLiteral("歌 ") + bvid;
    item.author = QStringLiteral("作者");
    item.coverUrl = QStringLiteral("https://i0.hdslb.com/") + bvid + QStringLiteral(".jpg");
    item.cid = cid;
    item.page = page;
    item.pageTitle = QStringLiteral("P1");
    item.durationText = QStringLiteral("3:25");
    return item;
}

class FavoritesStoreTest : public BoxStoreTest {
protected:
    FavoritesStoreTest() { openFavoriteBoxes(); }

    void openFavoriteBoxes() {
        open(QStringLiteral("favorite_collections"));
        open(QStringLiteral("favorite_entries"));
        open(QStringLiteral("favorite_memberships"));
    }
    // The store opened again over the same files, writes going through `hook` and syncs
    // through `syncHook`.
    void reopenFavorites(BoxWriteHook hook = {}, BoxSyncHook syncHook = {}) {
        reopenStore(std::move(hook), std::move(syncHook));
        openFavoriteBoxes();
    }

    std::shared_ptr<FavoritesLocalRepository> repository() {
        return std::make_shared<FavoritesLocalRepository>(
            store().typedBox<FavoriteCollection>(QStringLiteral("favorite_collections")),
            store().typedBox<FavoriteEntry>(QStringLiteral("favorite_entries")),
            store().typedBox<FavoriteMembership>(QStringLiteral("favorite_memberships")));
    }

    time::DateTime tick() { return favoritesTestTime(++m_seconds); }
    time::DateTime lastTick() const { return favoritesTestTime(m_seconds); }

private:
    int m_seconds = 0;
};

} // namespace varnette::app::testing
