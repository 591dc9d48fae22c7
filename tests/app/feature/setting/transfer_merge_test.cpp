// The merge at scale: its cost grows with the file, not with its square or cube.
#include "app/feature/setting/data/transfer_merge.h"
#include "tests/app/feature/favorites/favorites_fixture.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace varnette::app::testing {
namespace {

const time::DateTime kNow = favoritesTestTime(0);

FavoriteEntry mergeEntry(int n) {
    FavoriteEntry entry = FavoriteEntry::fromPlayableItem(
        favoritesTestItem(QStringLiteral("BV%1").arg(n)), favoritesTestTime(n % 1000));
    return entry;
}

TEST(TransferMergeScale, ManyLikedItemsAndManySameNamedCollectionsMergeInLinearTime) {
    // Stored: 20,000 liked items; the file holds them again and 2,000 collections of one name,
    // one of them named like a stored collection.
    constexpr int kItems = 20000;
    constexpr int kCollections = 2000;
    FavoritesState current;
    current.collections.append(FavoriteCollection::liked(kNow));
    current.collections.append({"custom_1", "同名", false, kNow, kNow});
    FavoritesState file;
    file.collections.append(FavoriteCollection::liked(kNow));
    TransferMergeChoices choices{true, {}};
    for (int n = 0; n < kItems; ++n) {
        const FavoriteEntry entry = mergeEntry(n);
        current.entries.append(entry);
        current.memberships.append(FavoriteMembership::create("liked", entry.itemId, kNow));
        file.entries.append(entry);
        file.memberships.append(FavoriteMembership::create("liked", entry.itemId, kNow));
    }
    for (int c = 0; c < kCollections; ++c) {
        const QString id = QStringLiteral("file_%1").arg(c);
        file.collections.append({id, QStringLiteral(" 同名 "), false, kNow, kNow});
        file.memberships.append(FavoriteMembership::create(id, mergeEntry(c).itemId, kNow));
        choices.selectedCollectionIds.insert(id);
    }
    QElapsedTimer clock;
    clock.start();
    const FavoritesState merged = applyTransferImport(current, file, choices, [] { return kNow; });
    // A merge square in the items or cube in the names takes minutes here; a linear one about
    // two seconds in a Debug build.
    EXPECT_LT(clock.elapsed(), 10000);

    ASSERT_EQ(merged.collections.size(), 2 + kCollections);
    QSet<QString> names;
    QSet<QString> ids;
    for (const FavoriteCollection& collection : merged.collections) {
        names.insert(collection.name);
        ids.insert(collection.id);
    }
    EXPECT_EQ(names.size(), merged.collections.size()) << "every name is taken once";
    EXPECT_EQ(ids.size(), merged.collections.size()) << "every id is given once";
    EXPECT_TRUE(names.contains(QStringLiteral("同名（导入）")));
    EXPECT_TRUE(names.contains(QStringLiteral("同名（导入 %1）").arg(kCollections)));
    EXPECT_FALSE(names.contains(QStringLiteral("同名（导入 %1）").arg(kCollections + 1)));
    EXPECT_EQ(merged.entries.size(), kItems);
    EXPECT_EQ(merged.memberships.size(), kItems + kCollections);
}

} // namespace
} // namespace varnette::app::testing
