// Export and import through the transfer repository over a real store: the bundle's order,
// the golden round trip, the merge rules and the writes that must not lose anything.
#include "tests/app/feature/setting/transfer_fixture.h"
#include "tests/app/feature/setting/transfer_json_support.h"

#include "app/core/storage/box_errors.h"
#include "app/feature/favorites/logic/favorites_controller.h"
#include "app/feature/setting/logic/import_then_reload.h"
#include "platform/json/json_errors.h"
#include "platform/json/json_reader.h"

#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThreadPool>
#include <csignal>
#include <gtest/gtest.h>
#include <limits>
#include <sys/resource.h>

namespace varnette::app::testing {
namespace {

// Tests seed favourites and settings through the fixture's repositories, drive each coroutine to
// its end with await, then compare the exported JSON or the state loaded back from the store.
// Import tests hand a bundle to importBytes with a flag for liked items, a flag for settings and
// the set of chosen collection ids from the file. Ids and dates come from the fixture's clock,
// which makes them predictable. Where durability matters, reopenAll() comes between the write and
// the load, so that the result comes from the files and not from memory.
QByteArray goldenTransferFile() {
    QFile file(QStringLiteral(VARNETTE_SETTING_TEST_DIR "/golden/transfer_bundle.json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// The liked collection is skipped because importBytes takes it through its own flag. The rest are
// the file's own ids, not those the store will give them.
QSet<QString> allCustomIds(const AppImportPreview& preview) {
    QSet<QString> ids;
    for (const auto& row : preview.collections) {
        if (!row.isLikedCollection) {
            ids.insert(row.sourceCollectionId);
        }
    }
    return ids;
}

// Keeps every thread of the global pool waiting until released: work handed to a worker
// meanwhile cannot end, work done on the caller's turn can.
class HeldThreadPool {
public:
    // Queues one blocker for each thread the pool may use. With a maximum of 8, eight blockers
    // occupy all eight threads, and anything started later has to queue behind them.
    HeldThreadPool()
        : m_threads(QThreadPool::globalInstance()->maxThreadCount()) {
        for (int i = 0; i < m_threads; ++i) {
            QThreadPool::globalInstance()->start([this] {
                m_started.release();
                // Each blocker takes one permit, so the gate has to hand out as many permits as
                // there are threads before the pool is free again.
                m_gate.acquire();
            });
        }
        // Returns when all blockers are running. A pool thread still busy with older work delays
        // this line until that work ends.
        m_started.acquire(m_threads);
    }
    ~HeldThreadPool() { release(); }
    void release() {
        // Hands out just the permits not yet given. With 8 threads the first call releases 8 and a
        // second releases 0, so an explicit release followed by the destructor leaves no surplus.
        m_gate.release(m_threads - m_released);
        m_released = m_threads;
    }

private:
    const int m_threads;
    int m_released = 0;
    QSemaphore m_started;
    QSemaphore m_gate;
};

// Adds nothing to the base fixture; it gives these tests a suite name of their own.
class AppTransferRepositoryTest : public TransferStoreTest {};

// A QCoro task runs at once until its first suspension. With the pool held, a task that is not
// ready right after the call must be waiting for a worker, while work done in the caller's turn
// would have finished already.
TEST_F(AppTransferRepositoryTest, TheExportIsEncodedAndWrittenOnAWorker) {
    auto favorites = repository();
    await(favorites->initialize());
    const FavoriteEntry liked =
        FavoriteEntry::fromPlayableItem(favoritesTestItem("BVliked"), tick());
    await(favorites->saveEntry(liked));
    // The membership ties the entry to an exported collection, so that the item id can be looked
    // for in the JSON below.
    await(favorites->saveMembership(FavoriteMembership::create("liked", liked.itemId(), tick())));
    const auto repository = transfer();
    QTemporaryDir folder;
    const QString path = folder.filePath("export.json");

    // The pool must be held before the task is created, or a quick worker could finish before
    // isReady() is asked.
    HeldThreadPool building;
    QCoro::Task<QString> encoding = repository->buildExportJson();
    EXPECT_FALSE(encoding.isReady());
    building.release();
    const QString json = await(std::move(encoding));
    EXPECT_TRUE(json.contains(liked.itemId()));

    // A second holder is needed because the first has already let its threads go. The first one's
    // destructor later releases zero permits.
    HeldThreadPool saving;
    QCoro::Task<void> writing = repository->saveExportToPath(json, path);
    EXPECT_FALSE(writing.isReady());
    // No file may exist yet under the final name, which shows that the write has not happened on
    // the caller's turn either.
    EXPECT_FALSE(QFile::exists(path));
    saving.release();
    await(std::move(writing));
    EXPECT_EQ(readFile(path), json.toUtf8());
}

// The whole file goes into a store without favourites, with liked items, settings and each custom
// collection chosen. Since the comparison is by bytes, a change in key order, indentation, dates
// or generated ids fails here and calls for a new golden file.
TEST_F(AppTransferRepositoryTest, ExportThenImportRoundTripsTheGoldenFileByteForByte) {
    // The clock stands still, so the second collection's id must move on by one microsecond.
    const QByteArray golden = goldenTransferFile();
    auto repository = transfer();
    const AppImportPreview preview = await(repository->previewImport(golden));
    await(repository->importBytes(golden, true, true, allCustomIds(preview)));

    EXPECT_EQ(await(repository->buildExportJson()).toUtf8(), golden);
}

TEST_F(AppTransferRepositoryTest, AnEmptyStoreExportsLikedAloneAndTheSettingsDefaults) {
    await(repository()->initialize());
    // One setting is stored so that the export has to mix a stored value with defaults for the
    // five others.
    await(settings().writeString(QStringLiteral("themeMode"), QStringLiteral("dark")));
    const json::Value bundle = json::parse(await(transfer()->buildExportJson()));
    const json::Value& favorites = bundle[u"favorites"];
    EXPECT_EQ(favorites[u"collections"].asArray().size(), 1u);
    EXPECT_TRUE(favorites[u"entries"].asArray().empty());
    EXPECT_TRUE(favorites[u"memberships"].asArray().empty());
    // The whole object is compared, so a setting added to the export must be added here too.
    // Booleans travel as the strings "true" and "false".
    const json::Object expected{{"themeMode", "dark"},
                                {"themeVariant", ""},
                                {"lightThemeVariant", ""},
                                {"app.appearance.use_glass_bar", "true"},
                                {"player.allow_mix_with_others", "false"},
                                {"player.audio_quality_preference", "auto"}};
    EXPECT_EQ(bundle[u"settings"].asObject(), expected);
}

TEST_F(AppTransferRepositoryTest,
       TheExportLeavesOutMembershipsOfMissingCollectionsAndTheirEntries) {
    auto favorites = repository();
    await(favorites->initialize());
    const FavoriteEntry kept = FavoriteEntry::fromPlayableItem(favoritesTestItem("BVkept"), tick());
    const FavoriteEntry orphan =
        FavoriteEntry::fromPlayableItem(favoritesTestItem("BVorphan"), tick());
    await(favorites->saveEntry(kept));
    await(favorites->saveEntry(orphan));
    await(favorites->saveMembership(FavoriteMembership::create("liked", kept.itemId(), tick())));
    // No collection custom_9 was ever saved. This membership points nowhere, and it is the one
    // thing that refers to the orphan entry.
    await(
        favorites->saveMembership(FavoriteMembership::create("custom_9", orphan.itemId(), tick())));
    const json::Value bundle = json::parse(await(transfer()->buildExportJson()));
    const json::Array& entries = bundle[u"favorites"][u"entries"].asArray();
    // Two entries are stored and one is exported: dropping the dangling membership leaves the
    // orphan without a place in the bundle.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0][u"itemId"].asString(), kept.itemId());
    EXPECT_EQ(bundle[u"favorites"][u"memberships"].asArray().size(), 1u);
}

TEST_F(AppTransferRepositoryTest, ThePreviewCountsTheCleanedFileAndNamesClashes) {
    auto favorites = repository();
    await(favorites->initialize());
    await(favorites->saveCollection({"custom_1", "夜曲", false, tick(), tick()}));
    await(favorites->saveCollection({"custom_2", "晨跑", false, tick(), tick()}));
    // The padded name must be trimmed before it is compared with the stored ones, otherwise " 夜曲 "
    // would pass as a new name. Entry s1 belongs to two collections but counts once in the total
    // of 2.
    const QByteArray file = transferBundleJson(
        {transferCollectionJson("a", " 夜曲 "), transferCollectionJson("b", "晨跑"),
         transferCollectionJson("c", "新的")},
        {transferEntryJson("s1"), transferEntryJson("s2")},
        {transferMembershipJson("liked", "s1"), transferMembershipJson("a", "s1"),
         transferMembershipJson("a", "s2")});
    const AppImportPreview preview = await(transfer()->previewImport(file));
    EXPECT_TRUE(preview.hasLikedCollection);
    EXPECT_EQ(preview.likedItemCount, 1);
    EXPECT_EQ(preview.customCollectionCount, 3);
    EXPECT_EQ(preview.totalEntryCount, 2);
    EXPECT_FALSE(preview.hasSettings);
    EXPECT_EQ(preview.conflictingCollectionNames, (QSet<QString>{"夜曲", "晨跑"}));
    ASSERT_EQ(preview.collections.size(), 4);
    // The fields are the file's id, the cleaned name, whether it is the liked collection, the item
    // count and whether the name clashes. Collection "a" holds s1 and s2, hence 2.
    EXPECT_EQ(preview.collections[0], (AppImportCollectionPreview{"a", "夜曲", false, 2, true}));
    // The liked row comes after the three custom ones. It is not marked as a clash although the
    // store has a liked collection too, because liked items are merged instead of copied.
    EXPECT_EQ(preview.collections[3],
              (AppImportCollectionPreview{"liked", "我喜欢", true, 1, false}));
}

// The store holds 夜曲 and the file brings it twice, since "y" has the same name once trimmed. The
// first import therefore makes （导入） and （导入 2）, and the second import of "x" finds both taken and
// makes （导入 3）.
TEST_F(AppTransferRepositoryTest, ClashingNamesArriveAsImportedCopiesWithFreshIds) {
    auto favorites = repository();
    await(favorites->initialize());
    await(favorites->saveCollection({"custom_1", "夜曲", false, tick(), tick()}));
    const QByteArray file = transferBundleJson(
        {transferCollectionJson("x", "夜曲", "2023-01-01T00:00:00.000", "2023-02-01T00:00:00.000"),
         transferCollectionJson("y", " 夜曲 ")},
        {transferEntryJson("s1")}, {transferMembershipJson("x", "s1", "2023-01-05T00:00:00.000")});
    auto repository = transfer();
    // Named sets: g++ 12 mishandles a braced temporary passed to a coroutine.
    const QSet<QString> both{"x", "y"};
    const QSet<QString> first{"x"};
    await(repository->importBytes(file, false, false, both));
    // One microsecond is also the step by which an import separates two ids made at the same time.
    // The second import may thus start from a value that "y" already holds, and has to move past
    // it.
    micros += 1; // a later import reads the clock again
    await(repository->importBytes(file, false, false, first));

    const FavoritesState state = favorites->loadState();
    QStringList names;
    QSet<QString> ids;
    for (const auto& collection : state.collections) {
        names.append(collection.name);
        ids.insert(collection.id);
    }
    // A set drops repeats, so equal sizes mean that each collection has its own id.
    EXPECT_EQ(ids.size(), state.collections.size()) << "two collections share an id";
    EXPECT_TRUE(names.contains("夜曲（导入）")) << names.join(", ").toStdString();
    EXPECT_TRUE(names.contains("夜曲（导入 2）"));
    EXPECT_TRUE(names.contains("夜曲（导入 3）"));
    // The copy keeps the file's dates and membership times; only its id and name are new.
    const auto copy = std::find_if(state.collections.begin(), state.collections.end(),
                                   [](const auto& c) { return c.name == "夜曲（导入）"; });
    ASSERT_NE(copy, state.collections.end());
    EXPECT_TRUE(copy->id.startsWith("custom_"));
    EXPECT_EQ(copy->createdAt.toIso8601(), "2023-01-01T00:00:00.000");
    // The file's membership names collection "x". Finding the item under the new id proves that
    // memberships are moved along with the collection.
    EXPECT_EQ(state.itemsForCollection(copy->id).size(), 1);
}

// One item is liked beforehand and unliked during the import, another is liked during it. If the
// import wrote back a state read before these requests, one of the changes would be lost.
TEST_F(AppTransferRepositoryTest, ALikeAndAnUnlikeAskedDuringAnImportLandOnItsResult) {
    auto favorites = repository();
    await(favorites->initialize());
    FavoritesController controller(favorites, [this] { return tick(); });
    const PlayableItem kept = favoritesTestItem("BVkept");
    ASSERT_TRUE(await(controller.toggleLiked(kept)));
    const QByteArray file = transferBundleJson(
        {transferCollectionJson("x", "导入的")}, {transferEntryJson("s1"), transferEntryJson("s2")},
        {transferMembershipJson("liked", "s1"), transferMembershipJson("x", "s2")});
    auto transferring = transfer();
    const QSet<QString> chosen{"x"};
    // The import is passed as a function, so the callee decides when it starts. It captures by
    // reference: the file, the repository and the chosen ids must outlive the awaits below.
    std::function<QCoro::Task<void>()> import = [&] {
        return transferring->importBytes(file, true, false, chosen);
    };
    // Both are asked for while the import reads and merges the file on its worker thread.
    QCoro::Task<void> importing = importThenReloadFavorites(import, controller);
    const PlayableItem liked = favoritesTestItem("BVduring");
    // Both toggles are created before anything is awaited. Awaiting the import first would let it
    // finish and the overlap would be gone.
    QCoro::Task<bool> liking = controller.toggleLiked(liked);
    QCoro::Task<bool> unliking = controller.toggleLiked(kept);
    await(std::move(importing));
    // toggleLiked answers the new state: true for the item now liked, false for the one that was
    // liked before.
    EXPECT_TRUE(await(std::move(liking)));
    EXPECT_FALSE(await(std::move(unliking)));

    // The controller's memory and the store are checked alike, since a change could reach one and
    // miss the other.
    for (const FavoritesState& state : {controller.state(), favorites->loadState()}) {
        EXPECT_TRUE(state.isLiked(liked));
        EXPECT_FALSE(state.isLiked(kept));
        EXPECT_TRUE(state.isItemInCollection("liked", "s1"));
        EXPECT_EQ(state.collections.size(), 2);
    }
    reopenAll();
    const FavoritesState stored = repository()->loadState();
    EXPECT_TRUE(stored.isLiked(liked));
    EXPECT_FALSE(stored.isLiked(kept));
    // The three are BVduring, s1 and s2. The entry of BVkept went with its last membership.
    EXPECT_EQ(stored.entries.size(), 3);
}

TEST_F(AppTransferRepositoryTest, LikedItemsMergeByTheNewerEntryAndTheLaterTime) {
    auto favorites = repository();
    await(favorites->initialize());
    FavoriteEntry stored = FavoriteEntry::fromPlayableItem(favoritesTestItem("BVs"), tick());
    // The id is set by hand so that the stored entry and the file's entry count as the same item.
    stored.setItemId("song");
    stored.setTitle("stored");
    // Newer than the file's entry of January 2024, so the stored title has to win.
    stored.setUpdatedAt(*time::DateTime::parseIso8601(u"2024-06-01T00:00:00.000"));
    await(favorites->saveEntry(stored));
    // Here the file is ahead: its membership dates from March and this one from January. Entry and
    // membership are thus decided separately, each side winning once.
    await(favorites->saveMembership(FavoriteMembership::create(
        "liked", "song", *time::DateTime::parseIso8601(u"2024-01-01T00:00:00.000"))));
    const QByteArray file =
        transferBundleJson({}, {transferEntryJson("song", "2024-01-02T00:00:00.000", "older")},
                           {transferMembershipJson("liked", "song", "2024-03-01T00:00:00.000")});
    await(transfer()->importBytes(file, true, false, QSet<QString>()));
    const FavoritesState state = favorites->loadState();
    ASSERT_EQ(state.entries.size(), 1);
    EXPECT_EQ(state.entries[0].title(), "stored");
    ASSERT_EQ(state.memberships.size(), 1);
    EXPECT_EQ(state.memberships[0].addedAt().toIso8601(), "2024-03-01T00:00:00.000");
    // The liked collection takes the time of the import, not a date from the file or the store.
    EXPECT_EQ(state.likedCollection().updatedAt, clock().toLocal());
}

// The double nearest to 9223372036854775807 is one higher, which no qint64 can hold, so reading it
// back has to stop at the maximum. The smallest value is a power of two and fits a double exactly.
TEST_F(AppTransferRepositoryTest, AnAidBeyondTheExactIntegersStillOpensTheStoreAfterImport) {
    // Valid JSON whose aid the box can hold only as the float64 2^63 (or -2^63).
    const struct {
        const char* itemId;
        const char* aid;
        qint64 readBack;
    } cases[] = {{"largest", "9223372036854775807", std::numeric_limits<qint64>::max()},
                 {"smallest", "-9223372036854775808", std::numeric_limits<qint64>::min()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.aid);
        // The replacement relies on the helper writing "aid": 100 with exactly this spacing. If
        // that text changed, the entry would keep its old aid and the check on readBack would
        // fail.
        const QString entry = transferEntryJson(c.itemId).replace(
            QStringLiteral("\"aid\": 100"), QStringLiteral("\"aid\": ") + c.aid);
        await(transfer()->importBytes(
            transferBundleJson({}, {entry}, {transferMembershipJson("liked", c.itemId)}), true,
            false, QSet<QString>()));
        // As at the next start: the boxes are read again from their files.
        reopenAll();
        const FavoritesState state = repository()->loadState();
        const auto stored = std::find_if(state.entries.begin(), state.entries.end(),
                                         [&c](const auto& e) { return e.itemId() == c.itemId; });
        ASSERT_NE(stored, state.entries.end());
        EXPECT_EQ(stored->aid(), c.readBack);
    }
    // Both rounds import into the same store, so the second must also have kept the first one's
    // item.
    EXPECT_EQ(repository()->loadState().itemsForCollection("liked").size(), 2);
}

TEST_F(AppTransferRepositoryTest, AFailedWriteOfTheMergeLosesNoFavouriteAndWritesNoSetting) {
    auto favorites = repository();
    await(favorites->initialize());
    const FavoriteEntry song = FavoriteEntry::fromPlayableItem(favoritesTestItem("BVkeep"), tick());
    await(favorites->saveEntry(song));
    await(favorites->saveMembership(FavoriteMembership::create("liked", song.itemId(), tick())));
    // Stays false while the store is opened and read, so that those steps can write freely.
    bool refuseNext = false;
    reopenAll([&refuseNext](QFile& file, qint64 offset, QByteArrayView bytes) -> qint64 {
        if (refuseNext && file.fileName().endsWith(QStringLiteral("favorite_memberships.next"))) {
            // The refusal happens once. Later writes go through, and the state is compared in a
            // store that works again.
            refuseNext = false;
            return -1;
        }
        return writeAtOffset(file, offset, bytes);
    });
    // What the store holds, as read back from its files.
    const FavoritesState before = repository()->loadState();
    refuseNext = true;
    const QByteArray file =
        transferBundleJson({transferCollectionJson("x", "新")}, {transferEntryJson("s1")},
                           {transferMembershipJson("x", "s1")}, R"({"themeMode": "dark"})");
    const QSet<QString> chosen{"x"};
    EXPECT_THROW(await(transfer()->importBytes(file, true, true, chosen)), BoxError);
    // Equality covers the new collection and entry too: nothing that was to be written beside the
    // refused memberships may show.
    EXPECT_EQ(repository()->loadState(), before);
    // The file carried a theme and settings were chosen, yet the failed merge must keep the
    // setting from being written.
    EXPECT_EQ(settings().readString("themeMode", "absent"), "absent");
}

TEST_F(AppTransferRepositoryTest, SettingsAreWrittenOnlyWhenChosenAndCarried) {
    await(repository()->initialize());
    const QByteArray withSettings =
        transferBundleJson({}, {}, {}, R"({"themeMode": "dark", "desktop.hotkeys": "[]"})");
    // The same file is imported twice with just the settings flag changed, so the difference
    // between the results comes from that flag.
    await(transfer()->importBytes(withSettings, false, false, QSet<QString>()));
    EXPECT_EQ(settings().readString("themeMode", "absent"), "absent");
    await(transfer()->importBytes(withSettings, false, true, QSet<QString>()));
    EXPECT_EQ(settings().readString("themeMode", "absent"), "dark");
    // This key is in the file and settings were chosen, but it is not among those an import takes
    // over.
    EXPECT_EQ(settings().readString("desktop.hotkeys", "absent"), "absent");
    // A file that cannot be read changes nothing.
    const FavoritesState before = repository()->loadState();
    // The text is valid JSON, but an array where an object is needed. The error is the transfer's
    // own type, unlike the BoxError of a failed store write.
    EXPECT_THROW(await(transfer()->importBytes("[]", true, true, QSet<QString>())),
                 AppTransferException);
    EXPECT_EQ(repository()->loadState(), before);
}

TEST_F(AppTransferRepositoryTest, SavingCreatesFoldersAndReplacesAnEarlierFile) {
    QTemporaryDir folder;
    // Neither "a" nor "b" exists in the fresh folder. The second text is shorter and not ASCII, so
    // leftovers of the first or a wrong encoding would show.
    const QString path = folder.filePath("a/b/export.json");
    await(transfer()->saveExportToPath("first", path));
    await(transfer()->saveExportToPath("第二", path));
    EXPECT_EQ(readFile(path), QByteArray("第二"));
}

TEST_F(AppTransferRepositoryTest, AWriteThatFailsHalfwayLeavesTheEarlierExportWhole) {
    QTemporaryDir folder;
    const QString path = folder.filePath("export.json");
    // Written before the limit applies, since 5000 bytes would not fit under it.
    const QString earlier(5000, QLatin1Char('e'));
    await(transfer()->saveExportToPath(earlier, path));
    // Files may grow to 1000 bytes only: the new export's write fails part of the way.
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    // Growing a file past the limit raises SIGXFSZ, which ends the process by default. Ignored, it
    // turns into an ordinary write error that the repository can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    // Lowers the soft limit alone. The hard limit stays, so the process may raise the soft one
    // again afterwards.
    small.rlim_cur = 1000;
    setrlimit(RLIMIT_FSIZE, &small);
    // The message is kept for later because the limit holds for the whole process; the checks run
    // once it is lifted.
    QString failure;
    try {
        await(transfer()->saveExportToPath(QString(3000, QLatin1Char('n')), path));
    } catch (const AppTransferFileError& error) {
        failure = QString::fromUtf8(error.what());
    }
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    // The page shows it after "导出失败：".
    EXPECT_TRUE(failure.startsWith("无法写入 " + path + "：")) << failure.toStdString();
    EXPECT_EQ(readFile(path), earlier.toUtf8());
}

} // namespace
} // namespace varnette::app::testing
