// What a player page does with the item it was opened for.
#include "app/feature/player/logic/player_page_initial_item.h"
#include "tests/app/feature/player/controller/player_controller_fixture.h"

namespace varnette::app::testing {
namespace {

// The tests compare the player before and after loadPlayerPageInitialItem. What it does depends on
// whether the requested item is already the current one, and then on whether that item is ready,
// loading or failed.
class PlayerPageInitialItemTest : public PlayerControllerTest {
protected:
    // A three-item queue under its own label, playing the second item.
    void playThree() {
        // The controller has to be made before it is used. Awaiting setQueue covers the load of
        // the second item, so the player is ready right after it.
        make();
        await(controller->setQueue({video("A", 1), video("B", 2), video("C", 3)}, 1,
                                   QStringLiteral("近期音乐榜")));
        // A fatal assertion leaves only this helper. The test that called it runs on.
        ASSERT_TRUE(state().isReady);
    }
    QStringList threeIds() const {
        return stableIds({video("A", 1), video("B", 2), video("C", 3)});
    }
};

TEST_F(PlayerPageInitialItemTest, TheCurrentReadyItemChangesNothing) {
    playThree();
    // An unchanged count shows that the page did not resolve the audio a second time.
    const int resolvedBefore = backend->resolved.size();
    await(loadPlayerPageInitialItem(*controller, video("B", 2)));
    EXPECT_EQ(stableIds(state().queue), threeIds());
    EXPECT_EQ(state().queueSourceLabel, QStringLiteral("近期音乐榜"));
    EXPECT_EQ(backend->resolved.size(), resolvedBefore);
    EXPECT_TRUE(state().isPlaying);
}

TEST_F(PlayerPageInitialItemTest, TheCurrentPausedItemStaysPaused) {
    playThree();
    // Opening the page for an item that is loaded but paused must not act as a play command.
    await(controller->pause());
    ASSERT_FALSE(state().isPlaying);
    await(loadPlayerPageInitialItem(*controller, video("B", 2)));
    EXPECT_EQ(stableIds(state().queue), threeIds());
    EXPECT_TRUE(state().isReady);
    EXPECT_FALSE(state().isPlaying);
}

TEST_F(PlayerPageInitialItemTest, TheCurrentItemStillLoadingKeepsTheQueueAndItsLoad) {
    make();
    // The key is the stable id of video("B", 2). While its resolution is held, the load cannot
    // finish, so setQueue is started without awaiting it: an await here would wait for the release
    // further down.
    backend->heldResolutions.insert("bvid:B:cid:2");
    start(controller->setQueue({video("A", 1), video("B", 2), video("C", 3)}, 1,
                               QStringLiteral("近期音乐榜")));
    ASSERT_TRUE(waitFor([&] { return state().isLoading; }));

    // This await ends while B is still held, so the page does not wait for the running load.
    await(loadPlayerPageInitialItem(*controller, video("B", 2)));
    EXPECT_EQ(stableIds(state().queue), threeIds());
    EXPECT_EQ(state().queueSourceLabel, QStringLiteral("近期音乐榜"));

    backend->release("bvid:B:cid:2");
    ASSERT_TRUE(waitFor([&] { return state().isPlaying; }));
    // One resolution: the running load was neither replaced nor started again.
    EXPECT_EQ(backend->resolved, QStringList{"bvid:B:cid:2"});
    EXPECT_EQ(state().currentQueueIndex, 1);
}

TEST_F(PlayerPageInitialItemTest, TheCurrentItemAfterAFailureKeepsTheQueueAndLoadsAgain) {
    make();
    // B's load fails and leaves the player neither ready nor loading. That is the one state in
    // which opening the page for the current item starts a load.
    backend->unavailableCodes.insert("bvid:B:cid:2", 0);
    await(controller->setQueue({video("A", 1), video("B", 2), video("C", 3)}, 1,
                               QStringLiteral("近期音乐榜")));
    ASSERT_FALSE(state().isReady);
    ASSERT_FALSE(state().isLoading);
    // Without this the second attempt would fail like the first, and the isPlaying check below
    // could not pass.
    backend->unavailableCodes.clear();

    await(loadPlayerPageInitialItem(*controller, video("B", 2)));
    EXPECT_EQ(stableIds(state().queue), threeIds());
    EXPECT_EQ(state().queueSourceLabel, QStringLiteral("近期音乐榜"));
    EXPECT_EQ(state().currentQueueIndex, 1);
    EXPECT_TRUE(state().isPlaying);
}

// A, B and C are dropped, not kept beside D, and their label goes with them, since it described
// the old queue.
TEST_F(PlayerPageInitialItemTest, AnotherItemBecomesTheOnlyEntryUnderTheCurrentPlaybackLabel) {
    playThree();
    await(loadPlayerPageInitialItem(*controller, video("D", 4)));
    EXPECT_EQ(stableIds(state().queue), QStringList{video("D", 4).stableId()});
    EXPECT_EQ(state().queueSourceLabel, QStringLiteral("当前播放"));
    EXPECT_EQ(state().currentItem->stableId(), video("D", 4).stableId());
    EXPECT_TRUE(state().isPlaying);
}

TEST_F(PlayerPageInitialItemTest, AnEmptyPlayerPlaysTheItem) {
    // No queue is set after make(), so there is no current item to compare with and the item is
    // played straight away.
    make();
    await(loadPlayerPageInitialItem(*controller, video("D", 4)));
    EXPECT_EQ(stableIds(state().queue), QStringList{video("D", 4).stableId()});
    EXPECT_TRUE(state().isPlaying);
}

} // namespace
} // namespace varnette::app::testing
