// The merge at scale: its cost grows with the file, not with its square or cube.
#include "app/feature/setting/data/transfer_merge.h"
#include "tests/app/feature/favorites/favorites_fixture.h"

#include <algorithm>
#include <ctime>
#include <gtest/gtest.h>
#include <limits>

namespace varnette::app::testing {
namespace {

const time::DateTime kNow = favoritesTestTime(0);

FavoriteEntry mergeEntry(int n) {
    FavoriteEntry entry = FavoriteEntry::fromPlayableItem(
        favoritesTestItem(QStringLiteral("BV%1").arg(n)), favoritesTestTime(n % 1000));
    return entry;
}

struct MergeAtScale {
    FavoritesState current;
    FavoritesState file;
    TransferMergeChoices choices{true, {}};
};

// Stored: `items` liked items; the file holds them again and `collections` collections of one
// name, one of them named like a stored collection.
MergeAtScale mergeAtScale(int items, int collections) {
    MergeAtScale scale;
    scale.current.collections.append(FavoriteCollection::liked(kNow));
    scale.current.collections.append({"custom_1", "同名", false, kNow, kNow});
    scale.file.collections.append(FavoriteCollection::liked(kNow));
    for (int n = 0; n < items; ++n) {
        const FavoriteEntry entry = mergeEntry(n);
        scale.current.entries.append(entry);
        scale.current.memberships.append(FavoriteMembership::create("liked", entry.itemId(), kNow));
        scale.file.entries.append(entry);
        scale.file.memberships.append(FavoriteMembership::create("liked", entry.itemId(), kNow));
    }
    for (int c = 0; c < collections; ++c) {
        const QString id = QStringLiteral("file_%1").arg(c);
        scale.file.collections.append({id, QStringLiteral(" 同名 "), false, kNow, kNow});
        scale.file.memberships.append(FavoriteMembership::create(id, mergeEntry(c).itemId(), kNow));
        scale.choices.selectedCollectionIds.insert(id);
    }
    return scale;
}

qint64 threadCpuNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The thread's own CPU time, so that other processes of a loaded machine do not count.
qint64 mergeNanoseconds(const MergeAtScale& scale) {
    const qint64 start = threadCpuNanoseconds();
    applyTransferImport(scale.current, scale.file, scale.choices, [] { return kNow; });
    return threadCpuNanoseconds() - start;
}

TEST(TransferMergeScale, ManyLikedItemsAndManySameNamedCollectionsMergeInLinearTime) {
    constexpr int kItems = 20000;
    constexpr int kCollections = 2000;
    constexpr int kShrink = 16;
    const MergeAtScale large = mergeAtScale(kItems, kCollections);
    const MergeAtScale small = mergeAtScale(kItems / kShrink, kCollections / kShrink);
    // The fastest of a few runs at sixteen times the size, against the fastest of as many small
    // runs taken in turn with them: about sixteen when linear, 256 when square in the items,
    // thousands when cubic in the names. Linear work measures about 55 here, as the large
    // merge's tables outgrow the processor's caches, and up to twice that while other work
    // shares them; a square cost stays above the margin even without those effects.
    qint64 smallest = std::numeric_limits<qint64>::max();
    qint64 largeCost = std::numeric_limits<qint64>::max();
    for (int run = 0; run < 3; ++run) {
        smallest = std::min(smallest, mergeNanoseconds(small));
        largeCost = std::min(largeCost, mergeNanoseconds(large));
    }
    EXPECT_LT(double(largeCost) / double(smallest), 12.0 * kShrink)
        << largeCost / 1000000 << " ms against " << smallest / 1000000 << " ms";

    const FavoritesState merged =
        applyTransferImport(large.current, large.file, large.choices, [] { return kNow; });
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
