// The favourites in their three boxes: the first start, the order of the collections, the
// whole replacement and its restore after a failed write, and the pruning of entries.
#include "app/feature/favorites/data/favorites_local_repository.h"
#include "platform/json/json_value.h"
#include "tests/app/feature/favorites/favorites_fixture.h"

#include <QDir>

using namespace varnette::app;
using namespace varnette::app::testing;
using varnette::time::DateTime;

namespace {

class FavoritesLocalRepositoryTest : public FavoritesStoreTest {
protected:
    // The creation time is the same for all custom collections, so only the update time can decide
    // their order.
    FavoriteCollection custom(const QString& id, DateTime updatedAt) {
        return {id, QStringLiteral("歌单 ") + id, false, favoritesTestTime(0), updatedAt};
    }
    QStringList collectionIds() {
        QStringList ids;
        // Loads the state anew on each call and keeps the repository's order, so the order itself
        // is under test.
        for (const FavoriteCollection& collection : repository()->loadState().collections) {
            ids.append(collection.id);
        }
        return ids;
    }
};

} // namespace

TEST_F(FavoritesLocalRepositoryTest, TheFirstStartStoresLikedOnceAndLaterStartsKeepIt) {
    const FavoritesState first = await(repository()->initialize());
    ASSERT_EQ(first.collections.size(), 1);
    const FavoriteCollection liked = first.collections.first();
    EXPECT_EQ(liked.id, "liked");
    EXPECT_EQ(liked.name, "我喜欢");
    EXPECT_TRUE(liked.isSystem);
    // Both dates of the new collection have to come from one reading of the clock; two readings
    // could differ by microseconds.
    EXPECT_EQ(liked.createdAt, liked.updatedAt);
    EXPECT_FALSE(liked.createdAt.isUtc());
    EXPECT_TRUE(first.entries.isEmpty());
    EXPECT_TRUE(first.memberships.isEmpty());

    // After a restart the dates carry whole milliseconds, and "liked" is not stored again.
    reopenFavorites();
    const FavoritesState second = await(repository()->initialize());
    ASSERT_EQ(second.collections.size(), 1);
    // The box keeps milliseconds, so the expected value is the first run's time cut down to them:
    // a time ending in 123406 microseconds comes back ending in 123000.
    EXPECT_EQ(second.collections.first().createdAt.microsecondsSinceEpoch(),
              liked.createdAt.millisecondsSinceEpoch() * 1000);
    // A repeated write of "liked" would have replaced the first record and been counted here.
    EXPECT_EQ(store().box(QStringLiteral("favorite_collections"))->deletedEntries(), 0);
}

TEST_F(FavoritesLocalRepositoryTest, ListsLikedFirstThenTheMostRecentlyUpdated) {
    auto favorites = repository();
    // Saved in the order 10, 12, 11, so neither the order of insertion nor its reverse gives the
    // expected list.
    await(favorites->saveCollection(custom("custom_10", favoritesTestTime(10))));
    await(favorites->saveCollection(custom("custom_12", favoritesTestTime(12))));
    await(favorites->saveCollection(custom("custom_11", favoritesTestTime(11))));
    await(favorites->saveCollection(FavoriteCollection::liked(favoritesTestTime(13))));
    EXPECT_EQ(collectionIds(), QStringList({"liked", "custom_12", "custom_11", "custom_10"}));
    // With time 13 "liked" would lead by date anyway; with time 9 it is the oldest and has to lead
    // all the same. The list still has four ids, so saving an existing id replaces its record.
    await(favorites->saveCollection(FavoriteCollection::liked(favoritesTestTime(9))));
    EXPECT_EQ(collectionIds(), QStringList({"liked", "custom_12", "custom_11", "custom_10"}));
}

TEST_F(FavoritesLocalRepositoryTest, ReplaceAllAddsLikedAndKeepsTheLaterOfTwoRecordsOfAKey) {
    auto favorites = repository();
    await(favorites->initialize());
    // Absent from the replacement, so it has to be gone afterwards.
    await(favorites->saveCollection(custom("custom_old", favoritesTestTime(1))));

    FavoriteEntry earlier =
        FavoriteEntry::fromPlayableItem(favoritesTestItem("BVa"), favoritesTestTime(2));
    // A copy with the same item id, so both records fall on one key and the second one has to win.
    FavoriteEntry later = earlier;
    later.setTitle(QStringLiteral("新标题"));
    FavoritesState replacement;
    // "liked" is left out on purpose: the replacement has to add it.
    replacement.collections = {custom("custom_new", favoritesTestTime(3))};
    replacement.entries = {earlier, later};
    replacement.memberships = {
        FavoriteMembership::create("custom_new", earlier.itemId(), favoritesTestTime(3))};
    await(favorites->replaceAll(replacement));

    const FavoritesState stored = favorites->loadState();
    EXPECT_EQ(collectionIds(), QStringList({"liked", "custom_new"}));
    ASSERT_EQ(stored.entries.size(), 1);
    EXPECT_EQ(stored.entries.first(), later);
    EXPECT_EQ(stored.memberships, replacement.memberships);
}

TEST_F(FavoritesLocalRepositoryTest, AFailedReplacementLeavesTheFavouritesAndRaisesTheFailure) {
    auto favorites = repository();
    await(favorites->initialize());
    const PlayableItem song = favoritesTestItem("BVkeep");
    await(favorites->saveEntry(FavoriteEntry::fromPlayableItem(song, favoritesTestTime(1))));
    await(favorites->saveMembership(
        FavoriteMembership::create("liked", song.stableId(), favoritesTestTime(1))));
    // The entries box's new content is refused.
    bool refuseNext = true;
    // The hook fails one write, the first to the entries box's new file, and passes the others
    // through. It refers to a local flag, so the store opened with it must not write after this
    // test's scope has ended.
    reopenFavorites([&refuseNext](QFile& file, qint64 offset, QByteArrayView bytes) -> qint64 {
        if (refuseNext && file.fileName().endsWith(QStringLiteral("favorite_entries.next"))) {
            refuseNext = false;
            return -1;
        }
        return writeAtOffset(file, offset, bytes);
    });
    // Fetched again because the store behind the earlier repository was reopened.
    favorites = repository();
    // Taken after the reopening, so it holds what the files gave back and can be compared exactly
    // with the state after the failure.
    const FavoritesState before = favorites->loadState();
    FavoritesState replacement;
    replacement.entries = {
        FavoriteEntry::fromPlayableItem(favoritesTestItem("BVnew"), favoritesTestTime(2))};
    EXPECT_THROW(await(favorites->replaceAll(replacement)), BoxError);

    // Shows that the failure really was triggered; without this the test could pass on some other
    // error.
    EXPECT_FALSE(refuseNext);
    EXPECT_EQ(favorites->loadState(), before);
    // The refused replacement must not leave its half-written files behind.
    EXPECT_EQ(QDir(dir()).entryList({QStringLiteral("*.next")}, QDir::Files), QStringList());
    // The check above may be answered from memory. Opening the files once more shows that the old
    // content is on disk as well.
    reopenFavorites();
    EXPECT_EQ(repository()->loadState().memberships, before.memberships);
    EXPECT_EQ(repository()->loadState().entries.size(), 1);
}

TEST_F(FavoritesLocalRepositoryTest, DeletingACollectionDropsOnlyTheEntriesNoOtherCollectionHolds) {
    auto favorites = repository();
    await(favorites->initialize());
    await(favorites->saveCollection(custom("custom_1", favoritesTestTime(1))));
    const PlayableItem alsoLiked = favoritesTestItem("BVliked");
    const PlayableItem onlyHere = favoritesTestItem("BVonly", std::nullopt);
    for (const PlayableItem& item : {alsoLiked, onlyHere}) {
        await(favorites->saveEntry(FavoriteEntry::fromPlayableItem(item, favoritesTestTime(2))));
        await(favorites->saveMembership(
            FavoriteMembership::create("custom_1", item.stableId(), favoritesTestTime(2))));
    }
    // Now custom_1 holds both items and "liked" holds one of them, which makes three memberships.
    // Deleting custom_1 has to drop two of these and only the entry of BVonly.
    await(favorites->saveMembership(
        FavoriteMembership::create("liked", alsoLiked.stableId(), favoritesTestTime(2))));

    await(favorites->deleteCollection("custom_1"));

    const FavoritesState state = favorites->loadState();
    EXPECT_EQ(collectionIds(), QStringList({"liked"}));
    ASSERT_EQ(state.entries.size(), 1);
    // The fixture's items have cid 7 unless told otherwise, and it becomes part of the item's id.
    // The membership's id puts the collection's id and "::" in front of that.
    EXPECT_EQ(state.entries.first().itemId(), "bvid:BVliked:cid:7");
    ASSERT_EQ(state.memberships.size(), 1);
    EXPECT_EQ(state.memberships.first().id(), "liked::bvid:BVliked:cid:7");
    // Without a cid the item is stored under its bare video id.
    EXPECT_EQ(onlyHere.stableId(), "bvid:BVonly");
}

TEST_F(FavoritesLocalRepositoryTest, PruningAnItemDropsItsEntryOnceNoMembershipRefersToIt) {
    auto favorites = repository();
    await(favorites->initialize());
    await(favorites->saveCollection(custom("custom_1", favoritesTestTime(1))));
    const PlayableItem song = favoritesTestItem("BVsong");
    // Has an entry but never a membership, so a prune that swept all orphans would remove it.
    const PlayableItem stray = favoritesTestItem("BVstray");
    for (const PlayableItem& item : {song, stray}) {
        await(favorites->saveEntry(FavoriteEntry::fromPlayableItem(item, favoritesTestTime(2))));
    }
    for (const char* collectionId : {"liked", "custom_1"}) {
        await(favorites->saveMembership(
            FavoriteMembership::create(collectionId, song.stableId(), favoritesTestTime(2))));
    }

    await(favorites->deleteMembership(FavoriteMembership::membershipId("liked", song.stableId())));
    await(favorites->pruneOrphanEntry(song.stableId()));
    // custom_1 still refers to the song, so the first prune must not remove anything.
    EXPECT_EQ(favorites->loadState().entries.size(), 2);

    await(
        favorites->deleteMembership(FavoriteMembership::membershipId("custom_1", song.stableId())));
    await(favorites->pruneOrphanEntry(song.stableId()));
    // Only the named item is looked at: another entry without memberships stays.
    const FavoritesState state = favorites->loadState();
    ASSERT_EQ(state.entries.size(), 1);
    EXPECT_EQ(state.entries.first().itemId(), stray.stableId());
}

TEST_F(FavoritesLocalRepositoryTest, MicrosecondsLastOnlyAsLongAsTheRun) {
    // The last six digits, 123406, are the fraction of the second: 123 milliseconds and 406
    // microseconds.
    const DateTime created = DateTime::fromMicrosecondsSinceEpoch(1714564800123406, false);
    await(repository()->saveCollection({"custom_1", "歌单", false, created, created}));
    // Asks for the repository on each call, so it works on both sides of the reopening. "liked"
    // was never stored here, so the first collection is the one saved above.
    auto exported = [this] {
        return repository()->loadState().collections.first().toJson()[u"createdAt"].asString();
    };
    EXPECT_TRUE(exported().endsWith(".123406")) << exported().toStdString();
    reopenFavorites();
    // The file kept only milliseconds, and the text form then has three digits of fraction in
    // place of six.
    EXPECT_TRUE(exported().endsWith(".123")) << exported().toStdString();
}

TEST_F(FavoritesLocalRepositoryTest, ALoadedStateKeepsEachIdTextOnceWithTheBoxKeys) {
    auto favorites = repository();
    await(favorites->initialize());
    for (const QString& bvid :
         {QStringLiteral("BVa"), QStringLiteral("BVb"), QStringLiteral("BVc")}) {
        const PlayableItem item = favoritesTestItem(bvid); // one author, page title, duration
        await(favorites->saveEntry(FavoriteEntry::fromPlayableItem(item, favoritesTestTime(1))));
        await(favorites->saveMembership(
            FavoriteMembership::create("liked", item.stableId(), favoritesTestTime(1))));
    }
    favorites->keepRecordsInFilesOnly(); // each record is decoded anew from its file

    const FavoritesState state = favorites->loadState();
    // The keys have to be those the store itself holds, since the checks below compare buffers and
    // not just text.
    const QList<BoxKey> entryKeys = store().box(QStringLiteral("favorite_entries"))->keys();
    const QList<BoxKey> membershipKeys =
        store().box(QStringLiteral("favorite_memberships"))->keys();
    // The sizes are asserted first because the loop indexes all four lists up to 2.
    ASSERT_EQ(state.entries.size(), 3);
    ASSERT_EQ(state.memberships.size(), 3);
    ASSERT_EQ(entryKeys.size(), 3);
    ASSERT_EQ(membershipKeys.size(), 3);
    for (qsizetype i = 0; i < 3; ++i) {
        // Equal text isn't enough: the string has to share its buffer with the box's key, so the
        // id is held in memory once.
        EXPECT_TRUE(state.entries[i].itemId().isSharedWith(entryKeys[i].text()));
        // A membership reads its collection's and item's ids in its own id, the key's text.
        EXPECT_EQ(state.memberships[i].idView().data(), membershipKeys[i].text().constData());
        // The item's id starts 7 characters into the membership's id: 5 for "liked" and 2 for
        // "::".
        EXPECT_EQ(state.memberships[i].itemIdView().data(),
                  membershipKeys[i].text().constData() + 7);
        // The same index fits both lists because each item was saved to both boxes in one turn of
        // the loop above, under the same collection.
        EXPECT_EQ(state.memberships[i].itemIdView(), state.entries[i].itemId());
    }
}
