// The favourites, the queue and recent playback while the local store's later boxes are still
// opening, as at a start where the window and the shell show first: what reads them waits,
// the screens' flag says so, and what the user does meanwhile lands on what the store holds.
#include "app/core/storage/local_store.h"
#include "app/feature/favorites/logic/favorites_controller.h"
#include "app/feature/player/data/persisted_queue_conversions.h"
#include "app/feature/player/data/player_queue_local_repository.h"
#include "app/feature/player/domain/playable_item.h"
#include "app/feature/recent/logic/recent_playback_controller.h"
#include "app/record_adapters.h"
#include "app/router/local_store_bridge.h"
#include "platform/async/async_mutex.h"
#include "platform/async/spawn.h"
#include "platform/state/provider_container.h"
#include "tests/support/await_task.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varnette::app {
namespace {

using varnette::testing::await;

PlayableItem openingSong(const QString& bvid) {
    PlayableItem item;
    item.aid = 100;
    item.bvid = bvid;
    item.title = QStringLiteral("歌 ") + bvid;
    item.cid = 7;
    item.page = 1;
    return item;
}

PersistedPlaybackQueue queueOf(const PlayableItem& item) {
    PersistedPlaybackQueue queue;
    queue.queue.append(fromPlayableItem(item));
    queue.currentQueueIndex = 0;
    return queue;
}

bool waitFor(const std::function<bool()>& condition) {
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return condition();
}

class StoreOpeningTest : public ::testing::Test {
protected:
    ~StoreOpeningTest() override {
        setLocalStoreOpeningGate({});
        await(closeLocalStore());
    }

    // The store as a run left it: one liked item, one played, the queue.
    void storeEarlierRun(const PlayableItem& item) {
        await(initLocalStore(directory.path(), registerRecordAdapters));
        {
            state::ProviderContainer container;
            FavoritesController& favorites = container.read(favoritesControllerProvider);
            await(favorites.initialize());
            ASSERT_TRUE(await(favorites.toggleLiked(item)));
            const state::Subscription recent = container.watch(recentPlaybackControllerProvider);
            await(container.read(recentPlaybackControllerProvider).recordItem(item));
            await(PlayerQueueLocalRepository::overLocalStore().save(queueOf(item)));
        }
        await(closeLocalStore());
    }

    QTemporaryDir directory;
};

TEST_F(StoreOpeningTest, WhatIsAskedWhileTheBoxesOpenWaitsForThemAndKeepsTheStoredData) {
    const PlayableItem stored = openingSong("BVstored");
    const PlayableItem during = openingSong("BVduring");
    storeEarlierRun(stored);

    // The later boxes open only once the test lets them.
    async::AsyncMutex gate;
    async::AsyncMutex::Lock holding = await(gate.lock());
    setLocalStoreOpeningGate([&gate]() -> QCoro::Task<void> {
        const async::AsyncMutex::Lock turn = co_await gate.lock();
    });
    await(openLocalStore(directory.path(), registerRecordAdapters));
    openRestOfLocalStore();
    async::spawn(LocalStoreBridge::instance().follow(), QStringLiteral("following the store"));
    EXPECT_TRUE(LocalStoreBridge::instance().opening());

    state::ProviderContainer container;
    FavoritesController& favorites = container.read(favoritesControllerProvider);
    const state::Subscription recentFollowed = container.watch(recentPlaybackControllerProvider);
    const RecentPlaybackController& recent = container.read(recentPlaybackControllerProvider);
    EXPECT_TRUE(favorites.isLoading());
    EXPECT_TRUE(favorites.state().entries.isEmpty());
    EXPECT_TRUE(recent.state().isEmpty());
    QCoro::Task<bool> liking = favorites.toggleLiked(during);
    QCoro::Task<void> saving = PlayerQueueLocalRepository::overLocalStore().save(queueOf(during));
    EXPECT_FALSE(liking.isReady());
    EXPECT_FALSE(saving.isReady());
    // What the player bar shows of the saved queue does not wait for the boxes.
    const std::optional<SavedQueueCurrentEntry> current =
        await(PlayerQueueLocalRepository::readCurrentEntry());
    ASSERT_TRUE(current.has_value());
    EXPECT_EQ(current->item.bvid, stored.bvid);
    EXPECT_TRUE(LocalStoreBridge::instance().opening());

    holding = {};
    // A wait for the store ends with the favourites loaded, as an export reads them then.
    await(waitForLocalStore());
    EXPECT_FALSE(favorites.isLoading());
    EXPECT_TRUE(await(std::move(liking)));
    await(std::move(saving));
    // The flag turns only once every read that waited has its data.
    ASSERT_TRUE(waitFor([] { return !LocalStoreBridge::instance().opening(); }));
    EXPECT_FALSE(favorites.isLoading());
    EXPECT_TRUE(favorites.state().isLiked(stored));
    EXPECT_TRUE(favorites.state().isLiked(during));
    ASSERT_EQ(recent.state().size(), 1);
    EXPECT_EQ(recent.state()[0].bvid, stored.bvid);

    // As the next start finds it: the like made while opening beside the stored one.
    container.dispose();
    await(closeLocalStore());
    await(initLocalStore(directory.path(), registerRecordAdapters));
    state::ProviderContainer next;
    const FavoritesState reread = next.read(favoritesControllerProvider).state();
    EXPECT_TRUE(reread.isLiked(stored));
    EXPECT_TRUE(reread.isLiked(during));
    const std::optional<PersistedPlaybackQueue> queue =
        PlayerQueueLocalRepository::overLocalStore().load();
    ASSERT_TRUE(queue.has_value());
    EXPECT_EQ(queue->queue.value(0).bvid, during.bvid);
}

} // namespace
} // namespace varnette::app
