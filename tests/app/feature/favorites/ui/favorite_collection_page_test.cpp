// The collection page's pieces: the query filter, the subtitle, the rows' list model, the
// bridge over a real favourites controller and player, and the route to a collection.
#include "app/common/toast_queue.h"
#include "app/core/settings/app_settings_store.h"
#include "app/feature/favorites/logic/favorite_entry_filter.h"
#include "app/feature/favorites/logic/favorites_controller.h"
#include "app/feature/favorites/ui/favorite_collection_items_model.h"
#include "app/feature/favorites/ui/favorite_collection_page_bridge.h"
#include "app/feature/favorites/ui/favorite_collection_row_order.h"
#include "app/feature/player/data/player_queue_local_repository.h"
#include "app/feature/player/engine/app_audio_handler.h"
#include "app/feature/player/logic/player_controller.h"
#include "app/feature/player/logic/player_controller_provider.h"
#include "app/router/app_locations.h"
#include "app/router/app_routes.h"
#include "platform/router/route_matcher.h"
#include "platform/state/provider_container.h"
#include "tests/app/feature/favorites/favorites_fixture.h"
#include "tests/app/feature/player/controller/fake_playback_backend.h"
#include "tests/support/model_signal_log.h"

#include <QHash>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <functional>

using namespace varnette::app;
using namespace varnette::app::testing;
using varnette::testing::ModelSignalLog;

namespace {

// The title also serves as the bvid and, behind a prefix, as the item id, so entries in one test
// need different titles to count as different items. Fields left out stay unset rather than empty.
FavoriteEntry collectionPageEntry(const QString& title, const QString& author = QStringLiteral("A"),
                                  std::optional<int> page = std::nullopt,
                                  std::optional<QString> pageTitle = std::nullopt,
                                  std::optional<QString> duration = std::nullopt) {
    FavoriteEntry entry;
    // The prefix puts the text "bvid" in each id, so the query "bvid" in the filter test would
    // match all four entries if ids were searched.
    entry.setItemId(QStringLiteral("bvid:") + title);
    entry.setBvid(title);
    entry.setTitle(title);
    entry.setAuthor(author);
    entry.setPage(page);
    entry.setPageTitle(pageTitle);
    entry.setDurationText(duration);
    return entry;
}

// Keeps the order of the entries, so comparing the result checks the order of the rows as well as
// which rows are there.
QStringList collectionTitlesOf(const QList<FavoriteEntry>& entries) {
    QStringList titles;
    for (const FavoriteEntry& entry : entries) {
        titles.append(entry.title());
    }
    return titles;
}

// The newest toast is the last one waiting, or the one on show when none waits. The queue is a
// shared instance, so it also holds what earlier code put there.
QString collectionPageLastToast() {
    const ToastQueueState& toasts = ToastQueue::instance()->state();
    return toasts.pending.isEmpty() ? toasts.current : toasts.pending.last();
}

} // namespace

TEST(FavoriteEntryFilter, TrimmedCaseFreeSubstringsOfTitleAuthorAndPageTitleOnly) {
    const QList<FavoriteEntry> entries{collectionPageEntry("my love song"),
                                       collectionPageEntry("夜曲", "LoveBand"),
                                       collectionPageEntry("晴天", "周", 2, "Love live", "03:12"),
                                       collectionPageEntry("稻香", "周", 1, {}, "love")};
    // "  LOVE " finds one entry by title, one by the author LoveBand and one by the page title
    // "Love live". The fourth holds "love" only as its duration, so it stays out.
    const struct {
        const char* query;
        QStringList titles;
    } table[] = {
        {"  LOVE ", {"my love song", "夜曲", "晴天"}},
        {"03:12", {}}, // the duration is not searched
        {"bvid", {}},
        {"周", {"晴天", "稻香"}},
    };
    for (const auto& row : table) {
        EXPECT_EQ(collectionTitlesOf(filterFavoriteEntries(entries, row.query)), row.titles)
            << row.query;
    }
    // A query of blanks trims to nothing and counts as no query: the whole list comes back in its
    // order.
    EXPECT_EQ(filterFavoriteEntries(entries, "   "), entries);
}

TEST(FavoriteEntrySubtitle, AuthorPagePageTitleAndDurationJoinedByDots) {
    // The blanks around the page title are trimmed before joining.
    EXPECT_EQ(favoriteEntrySubtitle(collectionPageEntry("t", "A", 2, "  Intro ", "03:12")),
              "A · P2 · Intro · 03:12");
    // Page 0, a blank page title and an empty duration are each left out together with their dot,
    // so the author stands alone.
    EXPECT_EQ(favoriteEntrySubtitle(collectionPageEntry("t", "A", 0, "  ", "")), "A");
    // A page title shows even when there is no page number.
    EXPECT_EQ(favoriteEntrySubtitle(collectionPageEntry("t", "A", std::nullopt, "x")), "A · x");
    // An empty author still takes its place, so the text begins with the separator. The other
    // parts vanish when empty; this one does not.
    EXPECT_EQ(favoriteEntrySubtitle(collectionPageEntry("t", "", 1)), " · P1");
}

TEST(FavoriteCollectionItemsModelTest, NarrowerAndWiderListsMoveByRowRangesOtherwiseAReset) {
    // The rows hold item ids; their entries are read from here.
    QHash<QString, FavoriteEntry> stored;
    // Storing the entries is part of the job: the model receives ids alone, so an id that was
    // never stored here would find no entry in the lookup.
    const auto idsOf = [&stored](const QList<FavoriteEntry>& entries) {
        QStringList ids;
        for (const FavoriteEntry& entry : entries) {
            stored.insert(entry.itemId(), entry);
            ids.append(entry.itemId());
        }
        return ids;
    };
    QList<FavoriteEntry> all;
    for (int i = 0; i < 8; ++i) {
        all.append(collectionPageEntry(QStringLiteral("歌%1").arg(i)));
    }
    FavoriteCollectionItemsModel model;
    // Hands out a pointer into the hash, or null for an unknown id. A later insert may move the
    // entries, so such a pointer holds only until the next call of idsOf.
    model.setLookup([&stored](const QString& itemId) {
        const auto found = stored.constFind(itemId);
        return found == stored.constEnd() ? nullptr : &*found;
    });
    ModelSignalLog log(model);
    model.update(idsOf(all));
    EXPECT_EQ(log.lines, QStringList{"insert 0-7"});

    // Rows 1–2 and 5 leave: two ranges, the later one first.
    log.clear();
    // Taking the later range out first keeps the earlier row numbers true: with row 5 gone, rows 1
    // and 2 are still rows 1 and 2.
    model.update(idsOf({all[0], all[3], all[4], all[6], all[7]}));
    EXPECT_EQ(log.lines, QStringList({"remove 5-5", "remove 1-2"}));
    EXPECT_EQ(collectionTitlesOf(model.entries()),
              QStringList({"歌0", "歌3", "歌4", "歌6", "歌7"}));

    log.clear();
    // Insertions run front to back, so each range is given at its final place: once rows 1–2 are
    // in, 歌5 belongs at row 5.
    model.update(idsOf(all));
    EXPECT_EQ(log.lines, QStringList({"insert 1-2", "insert 5-5"}));
    EXPECT_EQ(model.entries(), all);

    log.clear();
    // Both rows were there before, but swapped, so removing rows alone cannot lead from the old
    // list to the new one.
    model.update(idsOf({all[1], all[0]}));
    EXPECT_EQ(log.lines, QStringList{"reset"}) << "a new order is a reset";
    EXPECT_EQ(model.data(model.index(0), FavoriteCollectionItemsModel::TitleRole), "歌1");

    // Every second row of a long list gone: one reset rather than hundreds of removals.
    QList<FavoriteEntry> many;
    QList<FavoriteEntry> halved;
    for (int i = 0; i < 400; ++i) {
        many.append(collectionPageEntry(QStringLiteral("长%1").arg(i)));
        if (i % 2 == 0) {
            halved.append(many.last());
        }
    }
    model.update(idsOf(many));
    log.clear();
    // The 200 odd rows each form a range of their own, as no two of them are neighbours.
    model.update(idsOf(halved));
    EXPECT_EQ(log.lines, QStringList{"reset"});
    // The signal alone proves little; the rows after the reset must also be the right ones.
    EXPECT_EQ(model.entries(), halved);
}

TEST(FavoriteCollectionRowOrderTest, FindsAndPlacesRowsByTimeAndIdInLogarithmicProbes) {
    // 10,000 rows newest first, five to a time, equal times in id order.
    QStringList rows;
    FavoriteCollectionRowOrder::AddedAt addedAt;
    for (int n = 0; n < 10000; ++n) {
        // Padding to five digits makes the order of the id strings the order of the numbers.
        // Without it "id10" would sort before "id9" and the ties below would not be in id order.
        const QString id = QStringLiteral("id%1").arg(n, 5, 10, QLatin1Char('0'));
        rows.append(id);
        // The division drops the remainder, so five rows share a time: rows 5000 to 5004 all get
        // 1,000,000 - 1000 = 999,000.
        addedAt.insert(id, 1'000'000 - n / 5);
    }
    FavoriteCollectionRowOrder order;
    order.assign(addedAt);
    // Its time 5 is older than the oldest row's, 998,001, so a search by time ends at the back of
    // the list and must answer -1 there, not the nearest row.
    addedAt.insert("gone", 5); // known but no longer a row
    order.put("gone", 5);
    // 10,000 rows leave 10,001 places for a new one. 2^13 is 8,192, too few, and 2^14 is 16,384,
    // so 14 halvings are enough; a walk along the rows would go far beyond that.
    const qsizetype kMostProbes = 14; // ceil(log2(10,001))
    // id05002 and id05004 share one time, so the time only leads to their group and the id has to
    // pick the row. The last two ids have no row: one has no known time either, the other has a
    // time only.
    const struct {
        const char* id;
        qsizetype row;
    } finds[] = {{"id00000", 0},    {"id09999", 9999}, {"id05002", 5002},
                 {"id05004", 5004}, {"unknown", -1},   {"gone", -1}};
    for (const auto& find : finds) {
        EXPECT_EQ(order.rowOf(rows, find.id), find.row) << find.id;
        EXPECT_LE(order.lastProbes(), kMostProbes) << find.id;
    }
    // The first and the last place are the limits: a time above 1,000,000 goes to row 0, and time
    // 0 goes behind all 10,000. Within the group at rows 5000 to 5004, "id05002a" sorts just after
    // id05002, hence 5003, and "a" sorts before them all, hence 5000.
    const struct {
        const char* id;
        qint64 addedAt;
        qsizetype place;
    } places[] = {
        {"new", 1'000'001, 0},
        {"old", 0, 10000},
        {"id05002a", 1'000'000 - 1000, 5003}, // among its time's rows, by id
        {"a", 1'000'000 - 1000, 5000},
    };
    for (const auto& place : places) {
        EXPECT_EQ(order.placeOf(rows, place.id, place.addedAt), place.place) << place.id;
        EXPECT_LE(order.lastProbes(), kMostProbes) << place.id;
    }
    // The row stays in the list while its time is forgotten. Halving 10,000 towards the front
    // leads to 5,000 and then 2,500, so the search for "new" meets this row and cannot compare it.
    order.remove("id02500");
    EXPECT_EQ(order.placeOf(rows, "new", 1'000'001), -1) << "a row of no known time";
}

TEST(FavoriteCollectionRoute, EveryIdReachesItsPageWhole) {
    const varnette::router::RouteMatcher matcher(desktopRoutes());
    // These ids hold characters with a meaning of their own in a location: slash, question mark,
    // hash, percent and blank. Two more are an id that already looks encoded and one that reads as
    // a step up a path.
    for (const QString& id : {QStringLiteral("liked"), QStringLiteral("custom_1714564800000000"),
                              QStringLiteral("导入/歌单?x=1#2"), QStringLiteral("100% 纯音乐"),
                              QStringLiteral("a%2Fb"), QStringLiteral("..")}) {
        const QString location = favoriteCollectionLocation(id);
        // Only the part after the first 19 characters is checked, since the path before the id has
        // slashes of its own. A raw slash in the id would split it into two path segments.
        EXPECT_FALSE(location.mid(19).contains(u'/')) << location.toStdString();
        const auto pages = matcher.match(location);
        // Stops here on a failed match, because the lines below read the route and its parameters.
        ASSERT_FALSE(pages.last().noRoute) << location.toStdString();
        EXPECT_EQ(pages.last().routeId, route_ids::favoriteCollection);
        // Encoding and decoding must each happen exactly once: "a%2Fb" has to come back as it was,
        // not as "a/b".
        EXPECT_EQ(pages.last().pathParameters.value("collectionId"), id) << location.toStdString();
    }
}

namespace {

class CollectionPageTest : public FavoritesStoreTest {
protected:
    // The order matters: the boxes are opened before the player's factory asks for them, and the
    // repository is initialized before the favourites controller that reads it.
    CollectionPageTest() {
        open(QStringLiteral("prefs"));
        open(QStringLiteral("player_queue_snapshot"));
        await(repository()->initialize());
        container = std::make_unique<varnette::state::ProviderContainer>(
            std::vector<varnette::state::ProviderOverride>{
                favoritesControllerProvider.overrideWith([this](auto&) {
                    // Times come from the fixture's clock instead of the system's, which makes the
                    // order of the rows repeatable.
                    return std::make_unique<FavoritesController>(repository(),
                                                                 [this] { return tick(); });
                }),
                playerControllerProvider.overrideWith([this](auto&) {
                    PlayerControllerDeps deps;
                    deps.settings = AppSettingsStore(store().typedBox<QString>("prefs"));
                    deps.queueRepository = PlayerQueueLocalRepository(
                        store().typedBox<PersistedPlaybackQueue>("player_queue_snapshot"));
                    deps.backend = std::make_unique<FakePlaybackBackend>();
                    // The player gets a bare pointer, so the handler has to outlive it.
                    deps.audioHandler = &handler;
                    deps.readPreference = [] { return PlayerAudioQualityPreference::automatic; };
                    deps.setPreference = [](PlayerAudioQualityPreference) -> QCoro::Task<void> {
                        co_return;
                    };
                    deps.recordRecent = [](const PlayableItem&) {};
                    return std::make_unique<PlayerController>(std::move(deps));
                })});
        await(favorites().initialize());
    }
    // Disposed in the destructor's body, while the handler and the base fixture's store, which the
    // controllers use, still exist.
    ~CollectionPageTest() override { container->dispose(); }

    FavoritesController& favorites() { return container->read(favoritesControllerProvider); }
    PlayerController& player() { return container->read(playerControllerProvider); }
    // Takes the id at place 1 of the collections, so it counts on the new collection being the
    // only one created so far. Each test here calls it at most once.
    QString newCollection(const QString& name) {
        await(favorites().createCollection(name));
        return favorites().state().collections.at(1).id;
    }
    // Ten items, the newest added first: 歌9 … 歌0; every third also holds "夜".
    void fill(const QString& collectionId) {
        for (int i = 0; i < 10; ++i) {
            PlayableItem item = favoritesTestItem(QStringLiteral("BV%1").arg(i));
            item.title = (i % 3 == 0 ? QStringLiteral("夜歌%1") : QStringLiteral("歌%1")).arg(i);
            await(favorites().addToCollection(collectionId, item));
        }
    }
    // The page of a new collection holding those ten items, its rows read.
    QString openFilledCollection(FavoriteCollectionPageBridge& bridge) {
        const QString id = newCollection("通勤");
        fill(id);
        openPage(bridge, id, 10);
        return id;
    }
    // The page of the collection, once its rows (read on a worker) have come.
    static void waitForRows(FavoriteCollectionPageBridge& bridge, int rows) {
        // Runs the event loop while it waits, up to ten seconds, so that the worker's answer can
        // be delivered. It looks at the number of rows only, and a miss is reported without ending
        // the test.
        EXPECT_TRUE(QTest::qWaitFor([&] { return bridge.items()->rowCount() == rows; }, 10000))
            << bridge.items()->rowCount() << " rows, not " << rows;
    }
    // The id is set before attaching, so the page is never attached without a collection.
    void openPage(FavoriteCollectionPageBridge& bridge, const QString& collectionId, int rows) {
        bridge.setCollectionId(collectionId);
        bridge.attach(*container);
        waitForRows(bridge, rows);
    }

    // Ten thousand liked items, stored and loaded.
    void likeTenThousand() {
        // All items share a time before that of any later like, so an item liked by a test comes
        // ahead of these rows.
        QList<FavoriteEntry> entries;
        QList<FavoriteMembership> memberships;
        for (int n = 0; n < 10000; ++n) {
            entries.append(FavoriteEntry::fromPlayableItem(
                favoritesTestItem(QStringLiteral("BVmany%1").arg(n)), favoritesTestTime(-1)));
            memberships.append(FavoriteMembership::create("liked", entries.last().itemId(),
                                                          favoritesTestTime(-1)));
        }
        // One write and a reload take the place of ten thousand single likes.
        await(repository()->saveAll({}, entries, memberships));
        await(favorites().reload());
    }

    // Declared before the container, and so destroyed after it, because members go in reverse
    // order and the player points to the handler.
    AppAudioHandler handler{nullptr};
    std::unique_ptr<varnette::state::ProviderContainer> container;
};

} // namespace

TEST_F(CollectionPageTest, AQueryLeavesTheMatchingRowsAndATapQueuesExactlyThose) {
    FavoriteCollectionPageBridge bridge;
    const QString id = openFilledCollection(bridge);
    EXPECT_TRUE(bridge.exists());
    EXPECT_EQ(bridge.collectionName(), "通勤");
    EXPECT_EQ(bridge.items()->rowCount(), 10);

    bridge.setQuery("  夜 ");
    EXPECT_EQ(collectionTitlesOf(bridge.items()->entries()),
              QStringList({"夜歌9", "夜歌6", "夜歌3", "夜歌0"}));
    // The query narrows to a single row and widens again; the four matches must all be back before
    // the tap.
    bridge.setQuery("夜歌");
    bridge.setQuery("夜歌6");
    bridge.setQuery("夜");
    // The row number counts the filtered rows: row 1 is 夜歌6, which would be row 3 of the whole
    // collection.
    await(bridge.play(1));
    QStringList queued;
    for (const PlayableItem& item : player().state().queue) {
        queued.append(item.title);
    }
    EXPECT_EQ(queued, QStringList({"夜歌9", "夜歌6", "夜歌3", "夜歌0"}));
    EXPECT_EQ(player().state().currentQueueIndex, 1);
    EXPECT_EQ(player().state().queueSourceLabel, "通勤");

    // Another collection clears the query.
    QSignalSpy queries(&bridge, &FavoriteCollectionPageBridge::queryChanged);
    bridge.setCollectionId("liked");
    EXPECT_EQ(bridge.query(), "");
    EXPECT_EQ(queries.count(), 1);
    EXPECT_TRUE(bridge.isLikedCollection());
    EXPECT_EQ(bridge.collectionName(), "我喜欢");
    // Items were added to the new collection alone, so the liked one is empty.
    EXPECT_FALSE(bridge.hasItems());
}

TEST_F(CollectionPageTest, ATapMakesTheQueueOnAWorkerAndTheLastTapWins) {
    FavoriteCollectionPageBridge bridge;
    openFilledCollection(bridge);
    // Every worker held: a queue made on the UI thread would be there at once.
    QThreadPool& pool = *QThreadPool::globalInstance();
    const int workers = pool.maxThreadCount();
    // The jobs refer to both semaphores on this stack, so they have to be finished, as waitForDone
    // below ensures, before the test returns.
    QSemaphore running;
    QSemaphore held;
    for (int i = 0; i < workers; ++i) {
        pool.start([&] {
            running.release();
            held.acquire();
        });
    }
    // Waits until each job has really started. Before that a worker could still be free to take
    // the queue's work.
    running.acquire(workers);
    QList<int> placesQueued;
    // Notes each place the player ever reports, so the first tap's queue would be caught even if
    // the second replaced it at once.
    QObject::connect(&player(), &PlayerController::stateChanged, &bridge, [&] {
        if (player().state().currentQueueIndex) {
            placesQueued.append(*player().state().currentQueueIndex);
        }
    });
    bridge.playAt(4);
    bridge.playAt(2);
    EXPECT_FALSE(player().state().hasQueue());

    // Both queues are made; the first tap's is dropped.
    held.release(workers);
    pool.waitForDone();
    // The pool being done is not enough: the finished queue still has to reach the player through
    // the event loop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return player().state().hasQueue(); }));
    EXPECT_FALSE(placesQueued.contains(4));
    EXPECT_EQ(player().state().currentQueueIndex, 2);
    QStringList queued;
    for (const PlayableItem& item : player().state().queue) {
        queued.append(item.title);
    }
    EXPECT_EQ(queued, QStringList({"夜歌9", "歌8", "歌7", "夜歌6", "歌5", "歌4", "夜歌3", "歌2",
                                   "歌1", "夜歌0"}));
    // Without a query the place counts all ten items: 夜歌9, 歌8, then 歌7 at place 2.
    EXPECT_EQ(player().state().currentItem->title, "歌7");
    EXPECT_EQ(player().state().queueSourceLabel, "通勤");
}

TEST_F(CollectionPageTest, RemovingFromACollectionKeepsTheLikeAndTheLastRemovalEmptiesThePage) {
    const QString id = newCollection("夜跑");
    const PlayableItem item = favoritesTestItem("BV1");
    await(favorites().addToCollection(id, item));
    // The item is now in two collections, so that the removal below can be seen to touch one of
    // them only.
    await(favorites().toggleLiked(item));
    FavoriteCollectionPageBridge bridge;
    openPage(bridge, id, 1);
    ModelSignalLog log(*bridge.items());
    QSignalSpy emptied(&bridge, &FavoriteCollectionPageBridge::hasItemsChanged);

    await(bridge.remove(bridge.itemIdAt(0)));
    EXPECT_EQ(collectionPageLastToast(), "已从“夜跑”移除");
    EXPECT_EQ(log.lines, QStringList{"remove 0-0"});
    EXPECT_FALSE(bridge.hasItems());
    // Emptying the page is announced once, by a plain row removal and not by a reset.
    EXPECT_EQ(emptied.count(), 1);
    EXPECT_TRUE(favorites().state().isLiked(item)) << "it leaves only this collection";

    FavoriteCollectionPageBridge missing;
    missing.setCollectionId("custom_gone");
    missing.attach(*container);
    EXPECT_FALSE(missing.exists());
    // With no such collection, the removal has to finish quietly.
    await(missing.remove(item.stableId())); // nothing to act on
    await(favorites().deleteCollection(id));
    EXPECT_FALSE(bridge.exists()) << "a deleted collection turns into the missing page";
}

TEST_F(CollectionPageTest, TheSheetsActionsReachTheItemItOpenedForAfterTheListChanged) {
    FavoriteCollectionPageBridge bridge;
    const QString id = openFilledCollection(bridge);
    bridge.setQuery("夜");
    const QString opened = bridge.itemIdAt(1); // 夜歌6
    // While the sheet is open the first row goes and the query is cleared: row 1 is 歌8 now.
    await(favorites().removeFromCollection(id, bridge.itemIdAt(0)));
    bridge.clearQuery();
    // Guards the test itself: if the row number still meant the same song, acting by row would
    // pass as well as acting by id.
    ASSERT_NE(bridge.itemIdAt(1), opened);

    EXPECT_EQ(bridge.playableItemOf(opened).value<PlayableItem>().title, "夜歌6");
    await(bridge.playNext(opened));
    // With an empty queue, playing next makes a queue of that one item.
    ASSERT_EQ(player().state().queue.size(), 1);
    EXPECT_EQ(player().state().queue.first().title, "夜歌6");
    await(bridge.remove(opened));
    EXPECT_EQ(collectionTitlesOf(bridge.items()->entries()),
              QStringList({"歌8", "歌7", "歌5", "歌4", "夜歌3", "歌2", "歌1", "夜歌0"}));
    // An id that has left the list gives an invalid value rather than an empty item.
    EXPECT_FALSE(bridge.playableItemOf(opened).isValid());
}

TEST_F(CollectionPageTest, APageShownAgainStartsWithAnEmptyQuery) {
    FavoriteCollectionPageBridge bridge;
    openFilledCollection(bridge);
    bridge.setQuery("夜");
    bridge.setShown(true); // no change: the query stays
    EXPECT_EQ(bridge.query(), "夜");

    bridge.setShown(false);
    EXPECT_EQ(bridge.query(), "夜") << "kept while another page shows";
    bridge.setShown(true);
    // The query is dropped on showing again, not on hiding, and all ten rows are back without a
    // wait.
    EXPECT_EQ(bridge.query(), "");
    EXPECT_EQ(bridge.items()->rowCount(), 10);
}

TEST_F(CollectionPageTest, TheOpenShowsTheHeaderAtOnceAndTheRowsComeReadOffTheUiThread) {
    likeTenThousand();
    FavoriteCollectionPageBridge bridge;
    // Attached before the page opens, so an early or partial fill would show up in the log.
    ModelSignalLog log(*bridge.items());
    QSignalSpy hasItems(&bridge, &FavoriteCollectionPageBridge::hasItemsChanged);
    bridge.setCollectionId("liked");
    bridge.attach(*container);
    // Nothing that grows with the collection was done before the open returned.
    EXPECT_TRUE(bridge.exists());
    // Already true while the model still has no rows, so this answer cannot come from the model's
    // row count.
    EXPECT_TRUE(bridge.hasItems()) << "the list area shows at once";
    EXPECT_EQ(bridge.items()->rowCount(), 0);

    waitForRows(bridge, 10000);
    EXPECT_EQ(log.lines, QStringList{"insert 0-9999"});
    EXPECT_EQ(bridge.items()->itemIds(), favorites().state().itemIdsForCollection("liked"));
    // The one signal is the change to true; a second would mean the page had passed through its
    // empty state.
    EXPECT_EQ(hasItems.count(), 1) << "no flicker to the empty page";
}

TEST_F(CollectionPageTest, EditsAndAnotherCollectionWhileTheRowsAreReadEndWithTheLatestRows) {
    likeTenThousand();
    const QString other = newCollection("通勤");
    fill(other);
    FavoriteCollectionPageBridge bridge;
    bridge.setCollectionId("liked");
    bridge.attach(*container);
    // A like before the read answered, then another collection: the reads for the earlier
    // states are dropped, and no row of "liked" shows under the other collection.
    ASSERT_TRUE(await(favorites().toggleLiked(favoritesTestItem("BVnew"))));
    bridge.setCollectionId(other);
    EXPECT_EQ(bridge.collectionName(), "通勤");
    // The rows of the new collection are not there yet and none of the old ones may stand in for
    // them.
    EXPECT_EQ(bridge.items()->rowCount(), 0);
    waitForRows(bridge, 10);
    EXPECT_EQ(bridge.items()->itemIds(), favorites().state().itemIdsForCollection(other));

    bridge.setCollectionId("liked");
    ASSERT_TRUE(await(favorites().toggleLiked(favoritesTestItem("BVnewer"))));
    // The 10,000 stored likes plus BVnew and BVnewer. A read begun before the last like would end
    // at 10,001 and never meet this count.
    waitForRows(bridge, 10002);
    EXPECT_EQ(bridge.items()->itemIds(), favorites().state().itemIdsForCollection("liked"));
    EXPECT_EQ(bridge.itemIdAt(0), favoritesTestItem("BVnewer").stableId());
}

TEST_F(CollectionPageTest, ALikeAndAnUnlikeAtTenThousandEntriesAnnounceOneRowEach) {
    likeTenThousand();
    FavoriteCollectionPageBridge bridge;
    openPage(bridge, "liked", 10000);
    FavoriteCollectionItemsModel& rows = *bridge.items();
    ModelSignalLog log(rows);
    QSignalSpy counted(&rows, &FavoriteCollectionItemsModel::countChanged);

    const PlayableItem song = favoritesTestItem("BVnew");
    ASSERT_TRUE(await(favorites().toggleLiked(song)));
    EXPECT_EQ(log.lines, QStringList{"insert 0-0"}) << "the newest like comes first";
    EXPECT_EQ(rows.rowCount(), 10001);
    EXPECT_EQ(favorites().state().itemCountForCollection("liked"), 10001);

    log.clear();
    // The toggle answers with the new state, so taking the like back gives false.
    ASSERT_FALSE(await(favorites().toggleLiked(song)));
    EXPECT_EQ(log.lines, QStringList{"remove 0-0"});
    EXPECT_EQ(rows.rowCount(), 10000);
    EXPECT_EQ(favorites().state().itemCountForCollection("liked"), 10000);
    // One signal for the like and one for the unlike.
    EXPECT_EQ(counted.count(), 2);
}

namespace {

// How many times a row that no edit touched moved while the likes ran: a copy of its list (a
// detach, a list read anew) moves every row, an edit in place only those on one side of it,
// and growing the list moves them now and then.
struct CollectionPageMoves {
    int entries = 0;
    int memberships = 0;
    int rows = 0;
};

} // namespace

TEST_F(CollectionPageTest, LikesAndUnlikesAtTenThousandEntriesCopyNoList) {
    likeTenThousand();
    FavoriteCollectionPageBridge bridge;
    openPage(bridge, "liked", 10000);
    ModelSignalLog log(*bridge.items());

    // The new items sort after the others, so the first entry and membership stay where they
    // are; the newest row comes first and leaves first, so the last row stays.
    CollectionPageMoves moved;
    // Notes where three watched elements lie in memory, toggles one item and counts those that lie
    // elsewhere afterwards. The old pointers are only compared then, never read, since their
    // storage may be gone.
    const auto watched = [&](bool liked, int n) {
        const FavoriteEntry* entry = &favorites().state().entries.first();
        const FavoriteMembership* membership = &favorites().state().memberships.first();
        const QString* row = &bridge.items()->itemIds().last();
        const PlayableItem item = favoritesTestItem(QStringLiteral("BVzz%1").arg(n));
        EXPECT_EQ(await(favorites().toggleLiked(item)), liked);
        // The comparison adds 1 when the address differs and 0 when it is the same.
        moved.entries += &favorites().state().entries.first() != entry;
        moved.memberships += &favorites().state().memberships.first() != membership;
        moved.rows += &bridge.items()->itemIds().last() != row;
    };
    constexpr int kLikes = 8;
    for (int n = 0; n < kLikes; ++n) {
        watched(true, n);
    }
    // Unlikes run backwards, so each takes away the newest item: the first row of the page and the
    // end of the other lists. Another order would shift the watched elements without any copy.
    for (int n = kLikes - 1; n >= 0; --n) {
        watched(false, n);
    }
    // The loaded lists are exactly as long as they need: the first like grows each once.
    EXPECT_LE(moved.entries, 1);
    EXPECT_LE(moved.memberships, 1);
    EXPECT_LE(moved.rows, 1);
    EXPECT_EQ(bridge.items()->rowCount(), 10000);
    EXPECT_FALSE(log.lines.contains("reset")) << log.lines.join(", ").toStdString();
}

TEST_F(CollectionPageTest, RowsEditedInPlaceKeepTheOrderOfTheCollectionReadAnew) {
    // Seeded likes at the times the clock gives next, several to a time and not in key order,
    // so that each new like ties with some and lands among them.
    QList<FavoriteEntry> entries;
    QList<FavoriteMembership> memberships;
    for (int n = 0; n < 24; ++n) {
        entries.append(FavoriteEntry::fromPlayableItem(
            favoritesTestItem(QStringLiteral("BVseed%1").arg((n * 7) % 24)), favoritesTestTime(0)));
        memberships.append(
            FavoriteMembership::create("liked", entries.last().itemId(), favoritesTestTime(n % 8)));
    }
    await(repository()->saveAll({}, entries, memberships));
    await(favorites().reload());
    // Then the same edits under a query: the rows that match, a renamed one entering them.
    for (const QString& query : {QString(), QStringLiteral("seed")}) {
        SCOPED_TRACE(query.toStdString());
        FavoriteCollectionPageBridge bridge;
        // The count is read from the state because the first round changes it: 24 seeded likes,
        // plus BVz and BVm, less BVseed9, leave 25 for the second.
        openPage(bridge, "liked",
                 static_cast<int>(favorites().state().itemIdsForCollection("liked").size()));
        bridge.setQuery(query);
        // Attached after the query is set, so the narrowing itself is not among the logged edits.
        ModelSignalLog log(*bridge.items());

        PlayableItem renamed = favoritesTestItem("BVseed5");
        // The first round names it 改名 alone. The second adds the query's text, so the item starts
        // to match and has to appear at its right place among the rows.
        renamed.title = QStringLiteral("改名") + query;
        const struct {
            const char* what;
            std::function<void()> act;
        } steps[] = {
            {"a like", [&] { await(favorites().toggleLiked(favoritesTestItem("BVa"))); }},
            {"a like", [&] { await(favorites().toggleLiked(favoritesTestItem("BVz"))); }},
            {"an unlike of a seeded item",
             [&] { await(favorites().toggleLiked(favoritesTestItem("BVseed3"))); }},
            {"a like", [&] { await(favorites().toggleLiked(favoritesTestItem("BVm"))); }},
            {"an unlike of a new like",
             [&] { await(favorites().toggleLiked(favoritesTestItem("BVa"))); }},
            {"a like again", [&] { await(favorites().toggleLiked(favoritesTestItem("BVseed3"))); }},
            {"new data of a held item",
             [&] { await(favorites().addToCollection("liked", renamed)); }},
            {"a removal", [&] { await(bridge.remove(favoritesTestItem("BVseed9").stableId())); }},
        };
        for (const auto& step : steps) {
            step.act();
            // The state's list, filtered afresh, is the measure for rows that were edited step by
            // step. Checking after each step shows which edit went wrong.
            const QList<FavoriteEntry> expected =
                filterFavoriteEntries(favorites().state().itemsForCollection("liked"), query);
            EXPECT_EQ(collectionTitlesOf(bridge.items()->entries()), collectionTitlesOf(expected))
                << step.what;
            // Titles are compared first for a readable failure; whole entries also catch a row
            // that shows old data under the right title.
            EXPECT_EQ(bridge.items()->entries(), expected) << step.what;
        }
        EXPECT_FALSE(log.lines.contains("reset")) << log.lines.join(", ").toStdString();
        // Only without a query is the renamed row there before and after, and so a change in
        // place; under a query it enters as a new row.
        if (query.isEmpty()) {
            EXPECT_EQ(log.lines.filter("change").size(), 1) << "the renamed row";
        }
    }
}
