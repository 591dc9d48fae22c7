// The lyrics controller following a scripted player, over scripted services and a scripted
// lyrics store.
#include "app/feature/player/logic/player_lyrics_controller.h"
#include "app/feature/tunelink/domain/tunelink_exception.h"
#include "platform/async/cancellable_delay.h"
#include "platform/json/json_writer.h"
#include "tests/support/await_task.h"
#include "tests/support/log_capture.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace varnette;
using namespace varnette::app;
using namespace std::chrono_literals;

namespace {

// Runs the event loop until the condition holds (or 10 s pass, which fails the caller's checks).
template <typename Condition>
void spinLyricsLoopUntil(Condition condition) {
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < 10000) {
        // The nested loop lets timers and waiting coroutines run for about 5 ms between checks.
        // They share this thread, so a plain busy wait would keep them from ever moving on.
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

// Runs the event loop until the condition holds and still holds once what was already due has
// run: a step the controller left on the loop would start its next request there.
template <typename Condition>
void spinLyricsLoopUntilQuiet(Condition condition) {
    spinLyricsLoopUntil([&condition] {
        if (!condition()) {
            return false;
        }
        // A request that starts here raises a count of those in flight; the second check then
        // fails and the waiting goes on.
        QCoreApplication::processEvents();
        return condition();
    });
}

// The controller takes the 《》 off the title when it forms its search keyword, so a search for this
// item asks for the bare bvid. That is why the scripted answers can be keyed by "A" or "B".
PlayableItem lyricsSongItem(const QString& bvid) {
    PlayableItem item;
    item.bvid = bvid;
    item.cid = 1;
    item.title = QStringLiteral("《") + bvid + QStringLiteral("》");
    return item;
}

// A search for keyword K answers one hit of id K (after the keyword's delay); its lyrics are
// `lyrics[K]`, or the lyric request fails with `lyricFailure`.
struct ScriptedLyricsServices {
    // Read as a search begins, so changing an entry later affects new searches and not the one
    // already waiting. A keyword without an entry takes 1 ms.
    QHash<QString, std::chrono::milliseconds> searchDelay;
    QHash<QString, QString> lyrics;
    std::optional<QString> lyricFailure;
    // Makes a search throw after its delay, while lyric requests go on working.
    bool searchFailsPlainly = false;
    int searches = 0;
    int lyricRequests = 0;
    // Requests begun and not yet answered. It is lowered before a scripted failure is thrown, so a
    // failed request does not keep settle waiting.
    int inFlight = 0;
    // Ended searches by keyword, failed ones included, since the count is raised before the throw.
    QHash<QString, int> searchesDone;

    // Both lambdas capture this, so the services object must outlive the repository and stay where
    // it is.
    TunelinkRepository repository() {
        return TunelinkRepository(
            [this](TunelinkServer, QString keyword,
                   veltrano::TunelinkOptions) -> QCoro::Task<veltrano::TunelinkAnswer> {
                ++searches;
                ++inFlight;
                // The keyword is taken by value because it is used again after this wait, when the
                // caller's string may be gone.
                co_await async::delay(searchDelay.value(keyword, 1ms));
                --inFlight;
                searchesDone[keyword] += 1;
                if (searchFailsPlainly) {
                    throw std::runtime_error("socket closed");
                }
                json::Array hits{json::Object{
                    {"id", keyword}, {"name", keyword}, {"artist", json::Array{"歌手"}}}};
                co_return QString::fromUtf8(json::writeCompact(json::Value(std::move(hits))));
            },
            [this](TunelinkServer, QString id) -> QCoro::Task<veltrano::TunelinkAnswer> {
                ++lyricRequests;
                ++inFlight;
                co_await async::delay(1ms);
                --inFlight;
                if (lyricFailure) {
                    throw std::runtime_error(lyricFailure->toStdString());
                }
                // An id with no entry in lyrics answers without lyric text and does not fail,
                // which gives the tests a hit that has no lyrics.
                co_return QString::fromUtf8(json::writeCompact(
                    json::Value(json::Object{{"lyric", lyrics.value(id)}, {"tlyric", ""}})));
            });
    }
};

// The lyrics file store in a temporary folder, with switches to make it fail.
struct ScriptedLyricsStore {
    // The folder and its files are deleted when this object is destroyed.
    QTemporaryDir folder;
    bool lookupFails = false;
    bool putFails = false;
    // Writes tried, whether or not they succeed: the count goes up before putFails is looked at.
    int puts = 0;
    int inFlight = 0;

    // Keys hold colons, which not every file system takes in a name; the hex digest is a plain
    // name for any key.
    QString pathOf(const QString& key) const {
        return folder.filePath(QString::fromLatin1(
            QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Md5).toHex()));
    }
    // A missing file and an empty one both answer with an empty array.
    QByteArray contentOf(const QString& key) const {
        QFile file(pathOf(key));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    LyricsFileStore store() {
        LyricsFileStore store;
        // Answers the path of the file and not its content, so opening and reading it is left to
        // the repository. An absent file is an ordinary miss; a throw happens just when
        // lookupFails is set.
        store.lookup = [this](QString key) -> QCoro::Task<std::optional<QString>> {
            ++inFlight;
            co_await async::delay(1ms);
            --inFlight;
            if (lookupFails) {
                throw std::runtime_error("database is locked");
            }
            if (!QFile::exists(pathOf(key))) {
                co_return std::nullopt;
            }
            co_return pathOf(key);
        };
        store.put = [this](QString key, QByteArray bytes, QString) -> QCoro::Task<void> {
            ++inFlight;
            co_await async::delay(1ms);
            --inFlight;
            ++puts;
            if (putFails) {
                throw std::runtime_error("disk full");
            }
            QFile file(pathOf(key));
            file.open(QIODevice::WriteOnly);
            file.write(bytes);
        };
        // This runs through without waiting, so it has no need to be counted in inFlight.
        store.remove = [this](QString key) -> QCoro::Task<void> {
            QFile::remove(pathOf(key));
            co_return;
        };
        return store;
    }
};

} // namespace

// Members are built in the order they stand. The repository, the logic and the cache draw on the
// services and files above them, and the controller is made last because it gets pointers to logic
// and cache and lambdas that read playing and favourite. Moving it up would hand it members not
// yet built. Destruction runs the other way, so the controller goes first.
class PlayerLyricsControllerTest : public ::testing::Test {
protected:
    ScriptedLyricsServices services;
    ScriptedLyricsStore files;
    TunelinkRepository repository = services.repository();
    TunelinkLogic logic{repository};
    PlayerLyricsCacheRepository cache{files.store()};
    std::optional<PlayableItem> playing;
    // The answer to mayCache for any item. It is read when the controller asks, so a test can set
    // it after the controller has been made.
    bool favourite = false;
    PlayerState playerState;
    std::unique_ptr<PlayerLyricsController> controller = makeController();

    std::unique_ptr<PlayerLyricsController> makeController() {
        PlayerLyricsController::Dependencies dependencies;
        dependencies.currentItem = [this] { return playing; };
        dependencies.logic = &logic;
        dependencies.cache = &cache;
        dependencies.mayCache = [this](const PlayableItem&) { return favourite; };
        return std::make_unique<PlayerLyricsController>(std::move(dependencies));
    }

    // The player moves to the item (or to none), as its listener tells it.
    void play(std::optional<PlayableItem> item) {
        // The old state is copied before it is changed, because the controller compares the two.
        // playing must be set before the call, as the controller may ask for the current item
        // during it.
        const PlayerState previous = playerState;
        playerState.currentItem = std::move(item);
        playing = playerState.currentItem;
        controller->onPlayerStateChanged(previous, playerState);
    }
    const PlayerLyricsState& lyrics() const { return controller->state(); }
    // Until the load and every request it made have ended, and the controller ran on.
    void settle() {
        // isLoading speaks for the current load alone. A load that was overtaken may still have a
        // search running, and that shows only in the counts of requests in flight.
        spinLyricsLoopUntilQuiet([this] {
            return !lyrics().isLoading && services.inFlight == 0 && files.inFlight == 0;
        });
    }
    void storeEntry(const QString& stableId, const char* json) {
        QFile file(files.pathOf(PlayerLyricsCacheRepository::buildCacheKey(stableId)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(json);
    }
};

TEST_F(PlayerLyricsControllerTest, ANewItemLoadsFromTheServicesAndSameIdChangesStartNothing) {
    services.lyrics.insert("A", "  [00:01.00]第一句  ");
    play(lyricsSongItem("A"));
    // No event loop has run yet, so the loading flag and the new stable id must be set within the
    // call itself.
    EXPECT_TRUE(lyrics().isLoading);
    EXPECT_EQ(lyrics().stableId, "bvid:A:cid:1");
    settle();
    EXPECT_FALSE(lyrics().isLoading);
    EXPECT_TRUE(lyrics().hasSearched);
    EXPECT_EQ(lyrics().rawLyrics, "[00:01.00]第一句");
    EXPECT_EQ(lyrics().searchKeyword, "A");
    ASSERT_EQ(lyrics().searchResults.size(), 1);
    EXPECT_EQ(lyrics().searchResults[0].artist, "歌手");

    // The serial is compared because a needless reload of the same item could end in the very same
    // state and go unnoticed.
    const int serial = controller->requestSerial();
    PlayerState paused = playerState;
    paused.isPlaying = false;
    paused.position = 5s;
    controller->onPlayerStateChanged(playerState, paused);
    EXPECT_EQ(controller->requestSerial(), serial);

    play(std::nullopt);
    EXPECT_EQ(lyrics(), PlayerLyricsState{});
    // Not a favourite: nothing was written.
    EXPECT_EQ(files.puts, 0);
}

// A's first search takes 300 ms and B's 30 ms, so B is shown while A is still out. Going back to A
// starts a search of 3000 ms, during which the first answer for A arrives. Its stable id matches
// the current item, so a check of the id alone would let the outdated load through.
TEST_F(PlayerLyricsControllerTest, MovingOnAndBackWhileSearchesRunShowsOnlyTheCurrentItems) {
    services.searchDelay.insert("A", 300ms);
    services.searchDelay.insert("B", 30ms);
    services.lyrics.insert("A", "[00:01.00]甲");
    services.lyrics.insert("B", "[00:01.00]乙");
    play(lyricsSongItem("A"));
    // A's search must have gone out before the move to B, or there would be no late answer to
    // ignore.
    spinLyricsLoopUntil([this] { return services.searches == 1; });
    play(lyricsSongItem("B"));
    spinLyricsLoopUntil([this] { return lyrics().rawLyrics.has_value(); });
    // B landed while A's first search still runs.
    EXPECT_EQ(lyrics().rawLyrics, "[00:01.00]乙");
    EXPECT_EQ(services.searchesDone.value("A"), 0);
    // A's first search has already read its delay, so this slows down the second one only.
    services.searchDelay.insert("A", 3000ms);
    play(lyricsSongItem("A"));
    // A's first load lands now, for the same stable id, but a later load has started.
    // Only the later load's search still runs once the first load is done with.
    spinLyricsLoopUntilQuiet([this] {
        return services.searchesDone.value("A") == 1 && services.inFlight == 1 &&
               files.inFlight == 0;
    });
    EXPECT_EQ(lyrics().stableId, "bvid:A:cid:1");
    EXPECT_TRUE(lyrics().isLoading);
    EXPECT_FALSE(lyrics().rawLyrics);
    settle();
    EXPECT_FALSE(lyrics().isLoading);
    EXPECT_EQ(lyrics().rawLyrics, "[00:01.00]甲");
    // A, B and A again, with no search repeated.
    EXPECT_EQ(services.searches, 3);
}

TEST_F(PlayerLyricsControllerTest, AFavouritesOutcomeIsCachedAndServesTheNextLoadWithoutRequests) {
    favourite = true;
    play(lyricsSongItem("A"));
    settle();
    // No lyrics are scripted for A. Finding none is a normal outcome, which is cached too, with
    // null as its lyrics.
    EXPECT_FALSE(lyrics().hasLyrics());
    EXPECT_FALSE(lyrics().hasError());
    // The first 52 characters end inside the name lyricOffsetMs. The rest holds the time of
    // saving, which differs from run to run.
    EXPECT_EQ(files.contentOf("lyrics:bvid:A:cid:1").left(52),
              R"({"stableId":"bvid:A:cid:1","rawLyrics":null,"lyricOf)");
    const int searches = services.searches;

    play(lyricsSongItem("B"));
    settle();
    play(lyricsSongItem("A"));
    settle();
    // The one extra search is B's; the return to A was served from the cache.
    EXPECT_EQ(services.searches, searches + 1);
    EXPECT_TRUE(lyrics().hasSearched);
    EXPECT_FALSE(lyrics().hasLyrics());

    // A retry skips the cache and puts the offset back to 0.
    varnette::testing::await(controller->adjustOffset(1500));
    // The cached entry for A still says there are no lyrics, so a retry that read it would not
    // find these.
    services.lyrics.insert("A", "[00:02.00]新");
    varnette::testing::await(controller->retryCurrent());
    EXPECT_EQ(lyrics().rawLyrics, "[00:02.00]新");
    EXPECT_EQ(lyrics().lyricOffsetMs, 0);
    // The offset put back to 0 must reach the stored entry too, or the next load would bring 1500
    // back.
    EXPECT_TRUE(files.contentOf("lyrics:bvid:A:cid:1").contains(R"("lyricOffsetMs":0,)"));
}

TEST_F(PlayerLyricsControllerTest, AFailedCacheLookupIsAMissAndTheServicesAreAsked) {
    services.lyrics.insert("A", "[00:01.00]甲");
    // favourite is left false here, so the logged failure also shows that the cache is read for an
    // item that may not be written to it.
    files.lookupFails = true;
    varnette::testing::LogCapture log;
    play(lyricsSongItem("A"));
    settle();
    EXPECT_FALSE(lyrics().isLoading);
    EXPECT_EQ(lyrics().rawLyrics, "[00:01.00]甲");
    EXPECT_FALSE(lyrics().hasError());
    EXPECT_TRUE(log.appLines().join('\n').contains("lyrics cache lookup failed"));
}

TEST_F(PlayerLyricsControllerTest, AFailedCacheWriteKeepsTheFoundLyricsAndIsLogged) {
    favourite = true;
    files.putFails = true;
    services.lyrics.insert("A", "[00:01.00]甲");
    // The capture starts before the load, so the line written during it is caught.
    varnette::testing::LogCapture log;
    play(lyricsSongItem("A"));
    settle();
    // The failed attempt is counted, so the write was tried once and not repeated.
    EXPECT_EQ(files.puts, 1);
    EXPECT_EQ(lyrics().rawLyrics, "[00:01.00]甲");
    EXPECT_FALSE(lyrics().hasError());
    EXPECT_TRUE(log.appLines().join('\n').contains("save lyrics cache failed"));
}

TEST_F(PlayerLyricsControllerTest, FailuresOfTheLookupOfferTheRawTitle) {
    services.lyricFailure = QStringLiteral("timed out");
    PlayableItem item = lyricsSongItem("A");
    // After a failure the keyword offered is this page title, trimmed but with its brackets kept,
    // and not the title 《A》 or the bare "A" that a successful lookup leaves.
    item.pageTitle = QStringLiteral(" 【MV】《A》 ");
    play(item);
    settle();
    EXPECT_TRUE(lyrics().hasError());
    // The text of the thrown error is kept behind a fixed prefix, so the cause can be seen.
    EXPECT_EQ(lyrics().errorMessage, "Tunelink 歌词请求失败：timed out");
    EXPECT_EQ(lyrics().searchKeyword, "【MV】《A》");
    EXPECT_TRUE(lyrics().hasSearched);
}

TEST_F(PlayerLyricsControllerTest, ManualSearchAndAChosenHitActOnlyForTheStatesItem) {
    play(lyricsSongItem("A"));
    settle();
    // A scripted hit has its keyword as its id, so the lyrics are keyed by the trimmed keyword.
    // The spaces around the text must be gone once it is applied.
    services.lyrics.insert("手动", " [00:03.00]手动 ");
    varnette::testing::await(
        controller->searchManual(QStringLiteral("  手动 "), TunelinkServer::kugou));
    EXPECT_EQ(lyrics().searchKeyword, "手动");
    ASSERT_EQ(lyrics().searchResults.size(), 1);
    // The scripted search ignores its server and does not name one in its answer, so this value
    // has to come from the server passed to searchManual.
    EXPECT_EQ(lyrics().searchResults[0].server, TunelinkServer::kugou);
    EXPECT_FALSE(lyrics().isSearching);

    varnette::testing::await(controller->applyManualResult(lyrics().searchResults[0]));
    EXPECT_EQ(lyrics().rawLyrics, "[00:03.00]手动");
    // Choosing a hit keeps the list, so another one can still be chosen.
    EXPECT_EQ(lyrics().searchResults.size(), 1);

    // A blank keyword asks nothing and leaves no hits and no error.
    const int searches = services.searches;
    varnette::testing::await(
        controller->searchManual(QStringLiteral("  "), TunelinkServer::netease));
    EXPECT_EQ(services.searches, searches);
    EXPECT_EQ(lyrics().searchKeyword, "");
    EXPECT_TRUE(lyrics().searchResults.isEmpty());
    EXPECT_FALSE(lyrics().manualSearchError);

    // A hit without lyrics leaves no lyrics and no error.
    varnette::testing::await(
        controller->applyManualResult({"空", "空", "", TunelinkServer::netease}));
    EXPECT_FALSE(lyrics().hasLyrics());
    EXPECT_FALSE(lyrics().manualSearchError);

    // While the state belongs to another item, nothing changes.
    const PlayerLyricsState before = lyrics();
    // Set without play, so the controller is not told: the current item is now B while the state
    // still belongs to A.
    playing = lyricsSongItem("B");
    varnette::testing::await(
        controller->searchManual(QStringLiteral("x"), TunelinkServer::netease));
    varnette::testing::await(controller->adjustOffset(500));
    EXPECT_EQ(lyrics(), before);
}

// Manual failures go into manualSearchError, and the lyrics already loaded stay in place.
TEST_F(PlayerLyricsControllerTest, ManualFailuresStayBesideTheLyricsShown) {
    services.lyrics.insert("A", "[00:01.00]甲");
    play(lyricsSongItem("A"));
    settle();
    // Set after A has loaded, so the automatic search succeeds and just the manual one fails.
    services.searchFailsPlainly = true;
    varnette::testing::LogCapture log;
    varnette::testing::await(
        controller->searchManual(QStringLiteral("x"), TunelinkServer::netease));
    EXPECT_EQ(lyrics().manualSearchError, "Tunelink 搜索失败：socket closed");
    EXPECT_TRUE(lyrics().searchResults.isEmpty());
    EXPECT_EQ(lyrics().rawLyrics, "[00:01.00]甲");

    varnette::testing::await(
        controller->applyManualResult({"", "无", "", TunelinkServer::netease}));
    // The empty id gets a message of its own, which replaces the one from the failed search, and
    // the searching flag must be down again.
    EXPECT_EQ(lyrics().manualSearchError, "当前歌曲没有歌词 ID。");
    EXPECT_FALSE(lyrics().isSearching);
    EXPECT_EQ(lyrics().rawLyrics, "[00:01.00]甲");
}

TEST_F(PlayerLyricsControllerTest, OffsetStepsHaveNoBoundAndAreCachedForFavourites) {
    favourite = true;
    play(lyricsSongItem("A"));
    settle();
    // 40 steps of -500 make -20000. Each is awaited, so its save has ended before the next begins.
    for (int press = 0; press < 40; ++press) {
        varnette::testing::await(controller->adjustOffset(-500));
    }
    EXPECT_EQ(lyrics().lyricOffsetMs, -20000);
    // The comma closes the number, so a longer one such as -200000 would not match.
    EXPECT_TRUE(files.contentOf("lyrics:bvid:A:cid:1").contains(R"("lyricOffsetMs":-20000,)"));
}

// The whole text is compared, so a new or moved field in it needs a change here. Absent values
// print as null and an empty list as [].
TEST_F(PlayerLyricsControllerTest, TheStateHasAFullTextForm) {
    PlayerLyricsState state;
    state.stableId = QStringLiteral("bvid:A");
    EXPECT_EQ(state.toString(),
              "PlayerLyricsState(stableId: bvid:A, rawLyrics: null, errorMessage: null, "
              "searchKeyword: null, manualSearchError: null, searchResults: [], lyricOffsetMs: 0, "
              "isSearching: false, isLoading: false, hasSearched: false)");
}
