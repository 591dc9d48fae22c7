// The home page's bridges: the ranking pager's layout, its views and its taps, and the recent
// playback section, over the loopback fake site, a temporary store and a fake player.
#include "app/core/settings/app_settings_store_provider.h"
#include "app/core/storage/local_store.h"
#include "app/feature/home/ui/music_ranking_bridge.h"
#include "app/feature/home/ui/music_ranking_pages.h"
#include "app/feature/player/data/player_queue_local_repository.h"
#include "app/feature/player/engine/app_audio_handler.h"
#include "app/feature/player/logic/player_controller.h"
#include "app/feature/player/logic/player_controller_provider.h"
#include "app/feature/recent/logic/recent_playback_controller.h"
#include "app/feature/recent/ui/recent_playback_section_bridge.h"
#include "app/record_adapters.h"
#include "platform/async/spawn.h"
#include "tests/app/feature/home/home_site_fixture.h"
#include "tests/app/feature/player/controller/fake_playback_backend.h"

#include <QSignalSpy>
#include <QTemporaryDir>

using namespace varnette::app;
using namespace varnette::app::testing;
namespace ranking_pages = varnette::app::music_ranking_pages;

// A page holds six rows, the left column filling with three before the right gets one. Seven items
// therefore need two pages, and the second has one row on the left and none on the right. No items
// means no pages, and the column checks are skipped then because the last page's number would be
// -1.
TEST(MusicRankingPages, SixAPageInTwoColumnsOfThreeWrappingAtBothEnds) {
    const struct {
        int items;
        int pages;
        int lastLeft;  // rows of the last page's left column
        int lastRight; // and of its right column
    } table[] = {{0, 0, 0, 0}, {4, 1, 3, 1}, {6, 1, 3, 3}, {7, 2, 1, 0}, {12, 2, 3, 3}};
    for (const auto& row : table) {
        EXPECT_EQ(ranking_pages::pageCount(row.items), row.pages) << row.items;
        if (row.pages > 0) {
            EXPECT_EQ(ranking_pages::rowsInColumn(row.items, row.pages - 1, 0), row.lastLeft)
                << row.items;
            EXPECT_EQ(ranking_pages::rowsInColumn(row.items, row.pages - 1, 1), row.lastRight)
                << row.items;
        }
    }
    // Page 1, column 1, row 2, all counted from zero: 1 * 6 + 1 * 3 + 2 = 11, the last of twelve
    // items.
    EXPECT_EQ(ranking_pages::itemIndex(1, 1, 2), 11);
    // With two pages, forward from the last lands on 0 and back from 0 lands on 1. The three-page
    // calls after them are plain steps that must not wrap.
    EXPECT_EQ(ranking_pages::nextPage(1, 2), 0);
    EXPECT_EQ(ranking_pages::previousPage(0, 2), 1);
    EXPECT_EQ(ranking_pages::nextPage(0, 3), 1);
    EXPECT_EQ(ranking_pages::previousPage(2, 3), 1);
}

namespace {

// Runs the bridges against real providers, with the site's hosts, the session store and the player
// replaced. The members' order matters: they are destroyed in reverse, so the container goes
// before the handler and the server its overrides refer to, and the temporary folder goes last.
class HomeBridgeTest : public ::testing::Test {
protected:
    HomeBridgeTest() {
        // The store has to be open before anything reads the player, whose override takes its
        // queue box from it.
        await(initLocalStore(m_folder.path(), registerRecordAdapters));
        container = std::make_unique<varnette::state::ProviderContainer>(
            std::vector<varnette::state::ProviderOverride>{
                biliSiteHostsProvider.overrideWith([this](auto&) { return hostsAt(server); }),
                biliSessionStoreOverride(std::make_shared<FakeSessionStore>()),
                playerControllerProvider.overrideWith([this](auto& ref) {
                    PlayerControllerDeps deps;
                    deps.settings = ref.read(appSettingsStoreProvider);
                    deps.queueRepository =
                        PlayerQueueLocalRepository(localStore().typedBox<PersistedPlaybackQueue>(
                            QString(box_names::playerQueueSnapshot)));
                    deps.backend = std::make_unique<FakePlaybackBackend>();
                    // The player borrows the handler, so the handler must outlive the container
                    // that owns the player.
                    deps.audioHandler = &handler;
                    deps.readPreference = [] { return PlayerAudioQualityPreference::automatic; };
                    deps.setPreference = [](PlayerAudioQualityPreference) -> QCoro::Task<void> {
                        co_return;
                    };
                    // Recording is spawned and not awaited, so a finished play does not mean its
                    // entry is stored yet. Tests that look at recent entries have to spin until
                    // they appear.
                    deps.recordRecent = [this](const PlayableItem& item) {
                        varnette::async::spawn(recordRecentPlayback(*container, item), "record");
                    };
                    return std::make_unique<PlayerController>(std::move(deps));
                })});
    }
    ~HomeBridgeTest() override {
        // The providers go first, while the store is still open, because the player's repository
        // works on one of its boxes.
        container->dispose();
        await(closeLocalStore());
    }

    PlayerController& player() { return container->read(playerControllerProvider); }
    void answerRanking(const QJsonValue& data) {
        server.enqueue("GET", kRankingPath,
                       varnette::fakes::FakeResponse::json(rankingEnvelope(data)));
    }
    // Reads the queue in playing order, so a comparison checks the order and the absence of
    // duplicates at once.
    QStringList queuedBvids() {
        QStringList ids;
        for (const PlayableItem& item : player().state().queue) {
            ids.append(item.bvid);
        }
        return ids;
    }
    // Entries are numbered from 1 while items are indexed from 0, so the item at index 2 is
    // BV1rank3.
    void answerEntries(int count) {
        QJsonArray list;
        for (int n = 1; n <= count; ++n) {
            list.append(rankingEntry(n));
        }
        answerRanking(QJsonObject{{"list", list}});
    }

private:
    QTemporaryDir m_folder;

protected:
    varnette::fakes::FakeHttpServer server;
    // No media session stands behind this handler; the player gets by without one here.
    AppAudioHandler handler{nullptr};
    std::unique_ptr<varnette::state::ProviderContainer> container;
};

} // namespace

TEST_F(HomeBridgeTest, TheRankingLoadsIntoThePagerAndATapPlaysItAllFromThatItem) {
    answerEntries(12);
    MusicRankingBridge bridge;
    bridge.attach(*container);
    // The answer can't arrive before the event loop turns, so the view right after attaching is
    // still the placeholder.
    EXPECT_EQ(bridge.view(), "loading");
    ASSERT_TRUE(spinUntil([&] { return bridge.view() == "pager"; }));
    EXPECT_EQ(bridge.pageCount(), 2);
    EXPECT_EQ(bridge.items().size(), 12);

    // The tap is given as page, column and row and becomes index 11. The queue index checked below
    // is that same 11, since these twelve entries hold no duplicate that would shift it.
    await(bridge.play(MusicRankingBridge::itemIndex(1, 1, 2)));
    EXPECT_EQ(queuedBvids().size(), 12) << "the whole ranking, not only the page";
    EXPECT_EQ(player().state().currentQueueIndex, 11);
    EXPECT_EQ(player().state().queueSourceLabel, "近期音乐榜");

    // A refresh shows the placeholders until the new list is in.
    answerRanking(QJsonObject{{"list", QJsonArray{}}});
    QStringList views;
    // Connected after the first load has ended, so the list holds just the refresh's own changes:
    // first loading, then empty for a list without entries.
    QObject::connect(&bridge, &MusicRankingBridge::viewChanged,
                     [&] { views.append(bridge.view()); });
    await(bridge.refreshRanking());
    EXPECT_EQ(views, QStringList({"loading", "empty"}));
    EXPECT_FALSE(bridge.refreshing());

    // A failed refresh replaces the view with the error, and its message must have text to show.
    server.enqueue("GET", kRankingPath, varnette::fakes::FakeResponse::text("down", 502));
    await(bridge.refreshRanking());
    EXPECT_EQ(bridge.view(), "error");
    EXPECT_FALSE(bridge.errorMessage().isEmpty());
}

TEST_F(HomeBridgeTest, AVideoListedTwiceIsQueuedOnceAndTheTappedOneStillPlays) {
    // Entry 1 stands at indices 0 and 2, so four listed rows make a queue of three.
    answerRanking(QJsonObject{
        {"list", QJsonArray{rankingEntry(1), rankingEntry(2), rankingEntry(1), rankingEntry(3)}}});
    MusicRankingBridge bridge;
    bridge.attach(*container);
    ASSERT_TRUE(spinUntil([&] { return bridge.view() == "pager"; }));
    // Index 3 in the list is BV1rank3, which sits at index 2 once the repeat is dropped. Using the
    // tapped index unchanged would point past the end of the queue.
    await(bridge.play(3));
    EXPECT_EQ(queuedBvids(), QStringList({"BV1rank1", "BV1rank2", "BV1rank3"}));
    EXPECT_EQ(player().state().currentItem->bvid, "BV1rank3");
}

TEST_F(HomeBridgeTest, RecentPlaybackIsEmptyFirstThenFollowsEveryPlay) {
    RecentPlaybackSectionBridge recent;
    recent.attach(*container);
    EXPECT_TRUE(recent.entries().isEmpty()) << "an empty box shows no section";

    answerEntries(3);
    MusicRankingBridge ranking;
    ranking.attach(*container);
    ASSERT_TRUE(spinUntil([&] { return ranking.view() == "pager"; }));
    // Each play is followed by a wait for its entry, so that the second recording starts after the
    // first is in and the order is certain.
    await(ranking.play(0));
    ASSERT_TRUE(spinUntil([&] { return recent.entries().size() == 1; }));
    await(ranking.play(2));
    ASSERT_TRUE(spinUntil([&] { return recent.entries().size() == 2; }));
    // The newest play comes first: index 2 of the ranking is entry 3, its title trimmed of the
    // padding the site sent.
    EXPECT_EQ(recent.entries().at(0).value<RecentPlaybackTile>().title, "热榜单曲 3");

    // The older tile plays alone, as "最近播放", and comes to the front.
    await(recent.play(1));
    EXPECT_EQ(queuedBvids(), QStringList({"BV1rank1"}));
    EXPECT_EQ(player().state().queueSourceLabel, "最近播放");
    // The move to the front comes from the spawned recording, so it is waited for by title, not
    // read straight away.
    ASSERT_TRUE(spinUntil(
        [&] { return recent.entries().at(0).value<RecentPlaybackTile>().title == "热榜单曲 1"; }));
}
