// The favourites controller over a temporary store: what each change writes and returns, and
// that changes asked for together run one after the other.
#include "app/common/toast_queue.h"
#include "app/feature/favorites/logic/favorites_controller.h"
#include "tests/app/feature/favorites/favorites_fixture.h"

#include <QDir>
#include <QMutex>
#include <QThread>
#include <QTimer>
#include <cerrno>
#include <functional>
#include <qcoro/qcorosignal.h>

using namespace varnette::app;
using namespace varnette::app::testing;
using varnette::time::DateTime;

namespace {

// Holds every membership write until the gate opens: a store whose writes take a while.
class GatedMembershipRepository : public FavoritesLocalRepository {
public:
    using FavoritesLocalRepository::FavoritesLocalRepository;

    // Waits for the timer's timeout unless the gate is open, then does the real write. The
    // membership is taken by value so that it lives in the coroutine while this is suspended.
    // Nothing but open() starts the timer, so a test that never calls it would wait without end.
    QCoro::Task<void> saveMembership(FavoriteMembership membership) override {
        if (!opened) {
            co_await qCoro(&gate, &QTimer::timeout);
        }
        co_await FavoritesLocalRepository::saveMembership(std::move(membership));
    }
    void open() {
        // Set before the timer starts, so a write that arrives from now on passes straight through
        // instead of waiting for a timeout that may already have fired.
        opened = true;
        gate.setSingleShot(true);
        // A zero interval fires from the event loop, not inside this call; the waiting write
        // resumes once the test awaits something.
        gate.start(0);
    }

    QTimer gate;
    bool opened = false;
};

// Counts the loads of everything the store holds.
class CountingRepository : public FavoritesLocalRepository {
public:
    using FavoritesLocalRepository::FavoritesLocalRepository;

    FavoritesState loadState() const override {
        ++loads;
        return FavoritesLocalRepository::loadState();
    }

    // Mutable because loadState is const.
    mutable int loads = 0;
};

// Keeps the thread of each load of everything the store holds.
class ThreadRecordingRepository : public FavoritesLocalRepository {
public:
    using FavoritesLocalRepository::FavoritesLocalRepository;

    FavoritesState loadState() const override {
        {
            // The lock covers the append alone. The load itself runs unlocked, so loadThreads does
            // not have to wait for the store to be read.
            const QMutexLocker locked(&mutex);
            threads.append(QThread::currentThread());
        }
        return FavoritesLocalRepository::loadState();
    }
    // Returns a copy made under the lock, which the test can look through while loads go on.
    QList<QThread*> loadThreads() const {
        const QMutexLocker locked(&mutex);
        return threads;
    }

private:
    mutable QMutex mutex;
    mutable QList<QThread*> threads;
};

// Owns one controller at a time over the fixture's store. Repositories made by repository() and
// overTheBoxes share the same boxes, so a test can write behind the controller's back or read the
// store afresh to compare it with the published state. The clock given to the controller is
// tick(), and lastTick() therefore names the time of its latest reading.
class FavoritesControllerTest : public FavoritesStoreTest {
protected:
    FavoritesControllerTest() { await(repository()->initialize()); }

    // Replaces any earlier controller, so a reference from a previous call must not be used again.
    // Without an argument it gets a plain repository over the current boxes; after reopenFavorites
    // a new controller is needed for that reason.
    FavoritesController& make(std::shared_ptr<FavoritesLocalRepository> over = {}) {
        controller = std::make_unique<FavoritesController>(over ? over : repository(),
                                                           [this] { return tick(); });
        return *controller;
    }
    // A repository of the given kind over the fixture's three boxes.
    template <typename Repository>
    std::shared_ptr<Repository> overTheBoxes() {
        return std::make_shared<Repository>(
            store().typedBox<FavoriteCollection>(QStringLiteral("favorite_collections")),
            store().typedBox<FavoriteEntry>(QStringLiteral("favorite_entries")),
            store().typedBox<FavoriteMembership>(QStringLiteral("favorite_memberships")));
    }
    // Built while the boxes open, as at a start: it loads once they have.
    FavoritesController& makeAsAtAStart(std::shared_ptr<FavoritesLocalRepository> over) {
        // The second argument decides when the load may run. Here it runs at once, as though the
        // boxes had just finished opening.
        controller = std::make_unique<FavoritesController>(
            std::move(over),
            [](std::function<QCoro::Task<void>()> load) -> QCoro::Task<void> { co_await load(); },
            [this] { return tick(); });
        return *controller;
    }
    const FavoritesState& state() const { return controller->state(); }
    // Returns a copy, which lets a test keep it and compare it after a change. An unknown id fails
    // the test without ending it and gives an empty collection.
    FavoriteCollection collection(const QString& id) const {
        for (const FavoriteCollection& c : state().collections) {
            if (c.id == id) {
                return c;
            }
        }
        ADD_FAILURE() << "no collection " << id.toStdString();
        return {};
    }
    QString createCollection(const QString& name) {
        await(controller->createCollection(name));
        // Liked stands at index 0 and the most recently updated user collection right after it, so
        // a collection just created is at 1. If the name was refused, this gives the id of
        // whichever collection stood there already, or an empty id when there is none.
        return state().collections.size() > 1 ? state().collections[1].id : QString();
    }

    std::unique_ptr<FavoritesController> controller;
};

} // namespace

TEST_F(FavoritesControllerTest, InitializePublishesTheStoredFavourites) {
    auto favorites = repository();
    await(favorites->saveCollection(FavoriteCollection::liked(favoritesTestTime(0))));
    make();
    // Written after the controller was built, so initialize has to read the store to show it. The
    // braces evaluate left to right: the update time is one second after the creation time.
    await(favorites->saveCollection({"custom_1", "外面", false, tick(), tick()}));
    await(controller->initialize());
    EXPECT_EQ(state(), favorites->loadState());
}

TEST_F(FavoritesControllerTest, TheStoreIsReadAndBuiltOffTheUiThread) {
    const PlayableItem song = favoritesTestItem("BVstored");
    const FavoriteEntry entry = FavoriteEntry::fromPlayableItem(song, tick());
    // Stored before the controller exists, so the song can reach its state by loading alone.
    await(repository()->saveAll({}, {entry},
                                {FavoriteMembership::create("liked", entry.itemId(), tick())}));
    auto recording = overTheBoxes<ThreadRecordingRepository>();
    makeAsAtAStart(recording);
    await(controller->initialize());
    EXPECT_TRUE(state().isLiked(song));
    await(controller->reload());
    EXPECT_TRUE(state().isLiked(song));

    const QList<QThread*> threads = recording->loadThreads();
    // One load at the start and one for reload. A third would mean that initialize had read the
    // store again.
    EXPECT_EQ(threads.size(), 2) << "the load once opened and reload's; initialize takes the "
                                    "state the first read";
    EXPECT_FALSE(threads.contains(QThread::currentThread()));
}

TEST_F(FavoritesControllerTest, ChangesEditTheStateByWhatTheyWroteWithoutLoadingTheStore) {
    // Liked items on both sides of every key the changes put or remove.
    QList<FavoriteEntry> entries;
    QList<FavoriteMembership> memberships;
    // 150 liked items with even numbers, BV000 to BV298. The zero padding makes the text order of
    // the ids follow the numbers, so BV101 falls between two stored keys and BV100 and BV200 lie
    // among them.
    for (int n = 0; n < 300; n += 2) {
        const FavoriteEntry entry = FavoriteEntry::fromPlayableItem(
            favoritesTestItem(QStringLiteral("BV%1").arg(n, 3, 10, QLatin1Char('0'))), tick());
        entries.append(entry);
        memberships.append(FavoriteMembership::create("liked", entry.itemId(), entry.createdAt()));
    }
    await(repository()->saveAll({}, entries, memberships));
    auto counting = overTheBoxes<CountingRepository>();
    make(counting);
    await(controller->initialize());
    // Taken after initialize, so that the count covers the changes alone.
    const int loadsBefore = counting->loads;
    const QString mine = createCollection("歌单");
    const QString other = createCollection("别的");
    const PlayableItem fresh = favoritesTestItem("BV101");
    const PlayableItem liked = favoritesTestItem("BV100");
    const PlayableItem shared = favoritesTestItem("BV200");
    // The order matters, as later changes build on earlier ones: BV100 must be unliked before
    // adding it to `other` creates a new entry, and BV200 must be in `mine` before its unlike so
    // that its entry stays.
    const struct {
        const char* change;
        std::function<QCoro::Task<bool>()> run;
    } changes[] = {
        {"like a new item", [&] { return controller->toggleLiked(fresh); }},
        {"unlike a liked item", [&] { return controller->toggleLiked(liked); }},
        {"add a liked item", [&] { return controller->addToCollection(mine, shared); }},
        {"add a new item", [&] { return controller->addToCollection(other, liked); }},
        {"unlike an item a collection holds", [&] { return controller->toggleLiked(shared); }},
        {"remove the last membership",
         [&] { return controller->removeFromCollection(other, liked.stableId()); }},
        {"rename", [&] { return controller->renameCollection(other, "其他"); }},
        {"delete", [&] { return controller->deleteCollection(mine); }},
    };
    for (const auto& [change, run] : changes) {
        await(run());
        // Read through a separate repository, so this comparison does not add to the controller's
        // load count.
        EXPECT_EQ(state(), repository()->loadState()) << change;
    }
    EXPECT_EQ(counting->loads, loadsBefore);
    // 150 liked, plus BV101, less BV100 and BV200, gives 149.
    EXPECT_EQ(state().itemCountForCollection("liked"), 149);
    // Entries go 150, 151 with BV101, 150 without BV100, 151 when `other` takes it back and 150
    // when it is removed from there. BV200 outlives its unlike through `mine` and goes when `mine`
    // is deleted, which leaves 149.
    EXPECT_EQ(state().entries.size(), 149);
}

TEST_F(FavoritesControllerTest, ALikeThenAnUnlikeStoreAndRemoveTheItem) {
    make();
    const PlayableItem song = favoritesTestItem("BVsong");
    // toggleLiked returns the new condition, true for liked, and not whether the change succeeded;
    // the unlike below returns false for that reason.
    EXPECT_TRUE(await(controller->toggleLiked(song)));
    const DateTime likedAt = lastTick();
    EXPECT_TRUE(state().isLiked(song));
    ASSERT_EQ(state().entries.size(), 1);
    EXPECT_EQ(state().entries.first().createdAt(), likedAt);
    EXPECT_EQ(state().memberships.first().id(), "liked::bvid:BVsong:cid:7");
    // The like also updates the collection, with the same time as the entry.
    EXPECT_EQ(collection("liked").updatedAt, likedAt);

    EXPECT_FALSE(await(controller->toggleLiked(song)));
    EXPECT_FALSE(state().isLiked(song));
    EXPECT_TRUE(state().entries.isEmpty());
    EXPECT_EQ(collection("liked").updatedAt, lastTick());
    EXPECT_EQ(state(), repository()->loadState());
}

TEST_F(FavoritesControllerTest, ALikedItemsRecordsShareOneIdTextWithTheBoxKey) {
    make();
    const QString mine = createCollection("我的歌单");
    const PlayableItem song = favoritesTestItem("BVsong");
    const PlayableItem other = favoritesTestItem("BVother");
    // A new entry; one already stored (its id read from the box's key); another collection.
    ASSERT_TRUE(await(controller->toggleLiked(song)));
    ASSERT_TRUE(await(controller->addToCollection(mine, song)));
    ASSERT_TRUE(await(controller->addToCollection(mine, other)));
    ASSERT_TRUE(await(controller->toggleLiked(other)));
    const QList<BoxKey> keys = store().box(QStringLiteral("favorite_entries"))->keys();
    const QList<BoxKey> membershipKeys =
        store().box(QStringLiteral("favorite_memberships"))->keys();
    ASSERT_EQ(keys.size(), 2);
    ASSERT_EQ(state().memberships.size(), 4);
    // Two items in two collections each. The loop uses one index for the state's memberships and
    // the box's keys, so both must have the same order and length.
    ASSERT_EQ(membershipKeys.size(), 4);
    for (qsizetype i = 0; i < 4; ++i) {
        const FavoriteMembership& membership = state().memberships[i];
        // Compares addresses, not characters: equal text in a second buffer would fail, since the
        // point is that the id is held once.
        EXPECT_EQ(membership.idView().data(), membershipKeys[i].text().constData())
            << membership.id().toStdString();
        const FavoriteEntry* entry = state().findEntry(membership.itemId());
        ASSERT_NE(entry, nullptr);
        // The membership reads the item's id in its own, the text of its box key.
        EXPECT_EQ(membership.itemIdView(), entry->itemId()) << membership.id().toStdString();
        // The entry is a pointer into the state's list, so its address tells which of the two it
        // is and with that which box key belongs to it.
        const BoxKey& key = keys[entry == &state().entries[0] ? 0 : 1];
        EXPECT_TRUE(entry->itemId().isSharedWith(key.text())) << membership.id().toStdString();
    }
}

TEST_F(FavoritesControllerTest, AnItemInAUserCollectionKeepsItsEntryAcrossLikes) {
    make();
    const QString mine = createCollection("我的歌单");
    PlayableItem song = favoritesTestItem("BVsong");
    ASSERT_TRUE(await(controller->addToCollection(mine, song)));
    const DateTime added = lastTick();
    const FavoriteCollection before = collection(mine);

    song.title = QStringLiteral("新标题");
    song.durationText = std::nullopt;
    // Liking an item that is already stored refreshes its entry from the item passed in: the new
    // title replaces the old one, while the creation time stays that of the first add.
    EXPECT_TRUE(await(controller->toggleLiked(song)));
    const FavoriteEntry entry = state().entries.first();
    EXPECT_EQ(entry.createdAt(), added);
    EXPECT_EQ(entry.updatedAt(), lastTick());
    EXPECT_EQ(entry.title(), "新标题");
    EXPECT_EQ(entry.durationText(), std::nullopt); // an absent value clears the stored one
    // The refresh touches the shared entry but not the other collection, whose update time would
    // otherwise change its place in the list.
    EXPECT_EQ(collection(mine), before);

    EXPECT_FALSE(await(controller->toggleLiked(song)));
    // The membership in `mine` still needs the entry, so the unlike does not prune it.
    EXPECT_EQ(state().entries.size(), 1);
    EXPECT_EQ(state().itemsForCollection(mine).size(), 1);
}

TEST_F(FavoritesControllerTest, AddingAndRemovingCheckTheCollectionAndTheItem) {
    make();
    const PlayableItem song = favoritesTestItem("BVsong");
    const FavoritesState untouched = state();
    EXPECT_FALSE(await(controller->addToCollection("custom_unknown", song)));
    // Compared with the store as well, since a refused add must not leave an entry behind.
    EXPECT_EQ(repository()->loadState(), untouched);

    const QString first = createCollection("一");
    const QString second = createCollection("二");
    ASSERT_TRUE(await(controller->addToCollection(first, song)));
    const DateTime addedAt = state().memberships.first().addedAt();
    EXPECT_EQ(state().collections[1].id, first);
    // The second collection was updated last, and the first moves above it again.
    ASSERT_TRUE(await(controller->addToCollection(second, favoritesTestItem("BVother"))));
    EXPECT_EQ(state().collections[1].id, second);
    // Adding an item that is already there still returns true and updates the collection, which
    // moves it up. It makes no second membership and keeps the first addedAt, as checked below.
    ASSERT_TRUE(await(controller->addToCollection(first, song)));
    EXPECT_EQ(state().collections[1].id, first);
    EXPECT_EQ(state().itemCountForCollection(first), 1);
    for (const FavoriteMembership& membership : state().memberships) {
        if (membership.collectionId() == first) {
            EXPECT_EQ(membership.addedAt(), addedAt);
        }
    }

    const DateTime secondUpdated = collection(second).updatedAt;
    // The song is in `first`, not in `second`. Nothing is removed, so the result is false and the
    // collection keeps its update time.
    EXPECT_FALSE(await(controller->removeFromCollection(second, song.stableId())));
    EXPECT_EQ(collection(second).updatedAt, secondUpdated);
    EXPECT_TRUE(await(controller->removeFromCollection(first, song.stableId())));
    EXPECT_FALSE(state().containsItemInCollection(first, song));
    // The one left belongs to BVother.
    EXPECT_EQ(state().entries.size(), 1); // the song's entry went with its last membership
}

TEST_F(FavoritesControllerTest, CollectionNamesAreTrimmedAndUniqueAmongUserCollections) {
    make();
    const QString mine = createCollection("  晚安  ");
    EXPECT_EQ(collection(mine).name, "晚安");
    // The id is made from the clock reading at creation, in microseconds, so it can be foretold
    // from the test's clock.
    EXPECT_EQ(collection(mine).id,
              QStringLiteral("custom_%1").arg(lastTick().microsecondsSinceEpoch()));
    await(controller->createCollection("晚安"));
    await(controller->createCollection("   "));
    // Liked and the first collection: the repeated name and the blank one were both refused
    // without an exception.
    EXPECT_EQ(state().collections.size(), 2);
    createCollection("Night");
    createCollection("night");  // letter case counts
    createCollection("我喜欢"); // the system collection's name is free
    EXPECT_EQ(state().collections.size(), 5);

    const QString other = createCollection("早安");
    // The cases run in order on one controller. The last one ends with a successful rename, which
    // is what the lastTick() check after the loop depends on.
    const struct {
        QString id;
        const char* name;
        bool renamed;
    } cases[] = {
        {"liked", "新名字", false},
        {mine, "  ", false},
        {mine, "早安", false}, // taken by another user collection
        {"custom_unknown", "新名字", false},
        {mine, "晚安", true}, // its own name: passes and refreshes updatedAt
        {other, " 午安 ", true},
    };
    for (const auto& [id, name, renamed] : cases) {
        const FavoritesState before = state();
        EXPECT_EQ(await(controller->renameCollection(id, QString::fromUtf8(name))), renamed)
            << id.toStdString() << " -> " << name;
        if (!renamed) {
            // A refusal must leave the whole snapshot alone, update times included.
            EXPECT_EQ(state(), before);
        }
    }
    EXPECT_EQ(collection(other).name, "午安");
    EXPECT_EQ(collection(other).updatedAt, lastTick());

    EXPECT_FALSE(await(controller->deleteCollection("liked")));
    EXPECT_FALSE(await(controller->deleteCollection("custom_unknown")));
    EXPECT_TRUE(await(controller->deleteCollection(other)));
    EXPECT_FALSE(state().hasCollection(other));
}

TEST_F(FavoritesControllerTest, AFailedWriteReachesTheCallerAndKeepsTheSnapshot) {
    // Every write fails from here on. The fixture has already initialised the store, so the
    // controller starts from readable boxes.
    reopenFavorites([](QFile&, qint64, QByteArrayView) -> qint64 { return -1; });
    make();
    // A copy, not the reference that state() returns; otherwise the comparison below would be of
    // the state with itself.
    const FavoritesState before = state();
    EXPECT_THROW(await(controller->toggleLiked(favoritesTestItem("BVsong"))), BoxError);
    EXPECT_EQ(state(), before);
    // The turn was given back: the next change runs.
    EXPECT_THROW(await(controller->toggleLiked(favoritesTestItem("BVsong"))), BoxError);
}

TEST_F(FavoritesControllerTest, AChangeThatFailsPartWayShowsWhatIsStoredAndIsToldOnce) {
    // The entry is written, its membership is not: like a disk that fills between the two.
    reopenFavorites([](QFile& file, qint64 offset, QByteArrayView bytes) -> qint64 {
        // Picked out by file name, so the entry and collection boxes keep working and the like
        // breaks off between its steps.
        if (file.fileName().endsWith(QStringLiteral("favorite_memberships.box"))) {
            return -1;
        }
        return writeAtOffset(file, offset, bytes);
    });
    make();
    const QString told = QStringLiteral("“我喜欢”未能保存");
    for (const char* bvid : {"BVsong", "BVother"}) {
        EXPECT_THROW(await(controller->toggleLiked(favoritesTestItem(bvid))), BoxError);
        // The state has to follow the store, including the entry that was written, and not go back
        // to the snapshot from before the change.
        EXPECT_EQ(state(), repository()->loadState()) << bvid;
        EXPECT_FALSE(state().isLiked(favoritesTestItem(bvid)));
    }
    const ToastQueueState& toasts = ToastQueue::instance()->state();
    // Current and waiting messages are counted together: two failed likes with the same text leave
    // one.
    EXPECT_EQ((QStringList{toasts.current} + toasts.pending).count(told), 1);
}

TEST_F(FavoritesControllerTest, AnUnlikeAskedDuringAnAddWaitsForItsMembership) {
    // The song is liked; it is added to a collection while it is unliked. Run together, the
    // unlike's pruning would see no membership but "liked" and delete the entry that the add
    // is about to refer to.
    make();
    const QString mine = createCollection("歌单");
    const PlayableItem song = favoritesTestItem("BVsong");
    // Liked through the ungated controller; the gated one would hold this membership write and the
    // await would not finish.
    ASSERT_TRUE(await(controller->toggleLiked(song)));

    auto gated = overTheBoxes<GatedMembershipRepository>();
    make(gated);
    std::optional<bool> added;
    std::optional<bool> liked;
    // Both lambdas are coroutines that capture by reference, so the lambdas and the locals they
    // use must outlive the tasks; the awaits below see to that.
    auto add = [&]() -> QCoro::Task<void> {
        added = co_await controller->addToCollection(mine, song);
    };
    auto unlike = [&]() -> QCoro::Task<void> { liked = co_await controller->toggleLiked(song); };
    // A QCoro task starts running when it is called, up to its first suspension. The add therefore
    // begins first and the unlike is asked for while it is still unfinished.
    QCoro::Task<void> adding = add();
    QCoro::Task<void> unliking = unlike();
    gated->open();
    await(std::move(adding));
    await(std::move(unliking));

    EXPECT_EQ(added, true);
    // False means the song is no longer liked, not that the call failed.
    EXPECT_EQ(liked, false);
    EXPECT_FALSE(state().isLiked(song));
    // The entry must still be there: itemsForCollection leaves out a membership with no entry, so
    // a wrongly pruned entry would give an empty list.
    ASSERT_EQ(state().itemsForCollection(mine).size(), 1);
    EXPECT_EQ(state().itemsForCollection(mine).first().itemId(), song.stableId());
}

TEST_F(FavoritesControllerTest, ChangesKeptWhileTheirCompactionFailsAreNotToldAsUnsaved) {
    // A full disk where each write still fits but no compaction does: the file syncs fail.
    reopenFavorites({}, [](int) {
        // Sets the error along with the failed result, as a real sync on a full disk would.
        errno = ENOSPC;
        return false;
    });
    make();
    const ToastQueueState& toasts = ToastQueue::instance()->state();
    const auto told = [&] {
        return (QStringList{toasts.current} + toasts.pending).filter(QStringLiteral("未能保存"));
    };
    // The toast queue is shared by the whole process, so messages from earlier tests may be in it;
    // the check is for no new ones.
    const QStringList toldBefore = told();
    // Seventy likes rewrite "liked" seventy times, seventy unlikes delete as many memberships:
    // both boxes come due for a compaction on the way.
    QList<PlayableItem> songs;
    for (int n = 0; n < 70; ++n) {
        songs.append(favoritesTestItem(QStringLiteral("BV%1").arg(n)));
        ASSERT_TRUE(await(controller->toggleLiked(songs.last()))) << n;
    }
    ASSERT_EQ(state().itemCountForCollection("liked"), 70);
    for (const PlayableItem& song : songs) {
        ASSERT_FALSE(await(controller->toggleLiked(song))) << song.bvid.toStdString();
    }
    EXPECT_EQ(told(), toldBefore);
    EXPECT_TRUE(state().entries.isEmpty()) << "every unlike pruned its entry";
    EXPECT_TRUE(state().memberships.isEmpty());
    // Opened again without the failing hook: what the files hold must match the state, although no
    // compaction could finish.
    reopenFavorites();
    EXPECT_EQ(repository()->loadState(), state());
}

TEST_F(FavoritesControllerTest, AnOpenPrunesWhatPointsAtNothingAndTellsOfACutOnce) {
    make();
    for (const char* bvid : {"BVa", "BVb", "BVc"}) {
        ASSERT_TRUE(await(controller->toggleLiked(favoritesTestItem(bvid))));
    }
    const QString mine = createCollection("歌单");
    ASSERT_TRUE(await(controller->addToCollection(mine, favoritesTestItem("BVd"))));
    // A kill between the steps of a collection's deletion leaves memberships of a collection
    // that is gone.
    await(repository()->saveMembership(
        FavoriteMembership::create("custom_gone", "bvid:BVa:cid:7", tick())));
    // The controller goes before the file is overwritten and the store reopened, as it works on
    // the boxes of the old store.
    controller.reset();
    // Then the entries box is damaged from its first frame on.
    writeFile(path("favorite_entries.box"), QByteArray(64, '\x5a'));
    reopenFavorites();
    make();
    const auto toastsNamingACut = [] {
        const ToastQueueState& toasts = ToastQueue::instance()->state();
        return (QStringList{toasts.current} + toasts.pending)
            .filter(QStringLiteral("部分收藏数据已损坏并已恢复"));
    };
    // Counted before initialize, because the queue outlives each test.
    const QStringList before = toastsNamingACut();

    await(controller->initialize());
    // The likes themselves were stored whole, but their entries are lost with the damaged box.
    // Memberships that point at no entry are pruned, so the counts are 0 and not 3 and 1.
    EXPECT_EQ(state().itemCountForCollection("liked"), 0);
    EXPECT_EQ(state().itemCountForCollection(mine), 0);
    EXPECT_TRUE(state().memberships.isEmpty());
    EXPECT_TRUE(state().entries.isEmpty());
    // The damaged bytes are kept in a file beside the box; its name is not fixed, hence the
    // pattern, and the message must contain it.
    const QStringList cutFiles =
        QDir(dir()).entryList({QStringLiteral("favorite_entries.*.cut")}, QDir::Files);
    ASSERT_EQ(cutFiles.size(), 1);
    const QStringList told = toastsNamingACut();
    ASSERT_EQ(told.size(), before.size() + 1);
    EXPECT_TRUE(told.last().contains(cutFiles.first())) << told.last().toStdString();
    // The second initialize works on the same opened store and must not report the same cut again.
    await(controller->initialize());
    EXPECT_EQ(toastsNamingACut().size(), before.size() + 1) << "told once";
}

TEST_F(FavoritesControllerTest, AnOrphanLeftByAKillIsPrunedAtTheNextOpen) {
    make();
    const QString mine = createCollection("歌单");
    ASSERT_TRUE(await(controller->addToCollection(mine, favoritesTestItem("BVkept"))));
    // BVkept ends up with two memberships and BVgone with one, so deleting one membership leaves
    // BVgone's entry without any.
    ASSERT_TRUE(await(controller->toggleLiked(favoritesTestItem("BVkept"))));
    ASSERT_TRUE(await(controller->toggleLiked(favoritesTestItem("BVgone"))));
    // An unlike killed after its membership was deleted: the entry stays behind.
    await(repository()->deleteMembership("liked::bvid:BVgone:cid:7"));
    reopenFavorites();
    make();
    await(controller->initialize());
    QStringList entries;
    for (const FavoriteEntry& entry : state().entries) {
        entries.append(entry.itemId());
    }
    EXPECT_EQ(entries, QStringList{"bvid:BVkept:cid:7"});
    // The pruning must take the orphan alone: BVkept stays in both collections.
    EXPECT_EQ(state().itemCountForCollection("liked"), 1);
    EXPECT_EQ(state().itemCountForCollection(mine), 1);
}

TEST_F(FavoritesControllerTest, AStartReadsTheStoreOnceAndPrunesWhatTheOpeningLoadRead) {
    make();
    const QString mine = createCollection("歌单");
    ASSERT_TRUE(await(controller->addToCollection(mine, favoritesTestItem("BVkept"))));
    ASSERT_TRUE(await(controller->toggleLiked(favoritesTestItem("BVkept"))));
    ASSERT_TRUE(await(controller->toggleLiked(favoritesTestItem("BVgone"))));
    controller.reset();
    // Left by kills: an entry whose membership went, a membership of a collection that went.
    await(repository()->deleteMembership("liked::bvid:BVgone:cid:7"));
    await(repository()->saveMembership(
        FavoriteMembership::create("custom_gone", "bvid:BVkept:cid:7", tick())));
    reopenFavorites();
    // The second pass reuses the store of the first, emptied, so the order of the two cases
    // matters.
    const struct {
        const char* start;
        bool storeStoresLiked;
    } starts[] = {{"a later start", true}, {"a first start, nothing stored", false}};
    for (const auto& [start, storeStoresLiked] : starts) {
        if (!storeStoresLiked) {
            // The old controller goes first, so that nothing holds a state of the store while it
            // is emptied.
            controller.reset();
            await(repository()->replaceAll({}));
            // Cleared on its own so that no collection record is left, not even liked, as on a
            // first start.
            await(store().box(QStringLiteral("favorite_collections"))->clear());
        }
        auto counting = overTheBoxes<CountingRepository>();
        makeAsAtAStart(counting);
        await(controller->initialize());
        // The new repository counts from zero. One load means that initialize pruned the state the
        // opening load had read, with no second read.
        EXPECT_EQ(counting->loads, 1) << start;
        // Equal to a fresh read, so the pruning reached the store as well; on a first start it
        // also shows that liked was stored and not just shown.
        EXPECT_EQ(state(), repository()->loadState()) << start << ": the store as pruned";
        EXPECT_TRUE(state().hasCollection("liked")) << start;
        if (storeStoresLiked) {
            // BVkept's two memberships, in liked and in `mine`; the one of custom_gone and the
            // entry of BVgone are pruned.
            EXPECT_EQ(state().memberships.size(), 2) << start;
            EXPECT_EQ(state().entries.size(), 1) << start;
            EXPECT_EQ(state().itemCountForCollection(mine), 1) << start;
        }
    }
}
