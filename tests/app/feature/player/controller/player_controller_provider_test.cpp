// The controller as the run's container holds it: followed by listeners through its provider,
// and shut down at quit.
#include "app/feature/player/logic/player_controller_provider.h"
#include "app/feature/player/logic/player_quit_shutdown.h"
#include "tests/app/feature/player/controller/player_controller_fixture.h"

namespace varnette::app::testing {
namespace {

using std::chrono::milliseconds;

// Runs the controller inside a ProviderContainer instead of driving it directly. overridden()
// makes the provider call the fixture's build(), so the container holds the controller while the
// fake backend, the handler and the temporary store stay within the test's reach. The fixture's
// own `controller` stays null here, so each test disposes its container itself. saveQueue() seeds
// the snapshot that a controller later restores or must leave alone.
class PlayerControllerProviderTest : public PlayerControllerTest {
protected:
    std::unique_ptr<state::ProviderContainer> overridden() {
        return std::make_unique<state::ProviderContainer>(
            std::vector<state::ProviderOverride>{playerControllerProvider.overrideWith(
                [this](state::ProviderRef&) { return build(); })});
    }

    // Writes through the repository before a controller exists, so the snapshot stands in for one
    // left by an earlier run.
    void saveQueue(qint64 resumePositionMs) {
        PersistedPlaybackQueue saved;
        saved.queue = {fromPlayableItem(video("A", 1))};
        saved.currentQueueIndex = 0;
        saved.resumePositionMs = resumePositionMs;
        await(repository().save(saved));
    }
};

TEST_F(PlayerControllerProviderTest, AListenerOfTheProviderSeesTheOverriddenControllersStates) {
    auto container = overridden();
    QList<PlayerState> seen;
    const state::Subscription subscription = container->listen(
        playerControllerProvider,
        [&](const std::optional<PlayerState>&, const PlayerState& next) { seen.append(next); });

    PlayerController& player = container->read(playerControllerProvider);
    await(player.setQueue({video("A", 1)}, 0, QStringLiteral("搜索结果")));

    ASSERT_FALSE(seen.isEmpty());
    // The first state heard already carries the queue, before playback has settled. The entry has
    // a cid from the start, so its id does not change when it loads.
    EXPECT_EQ(stableIds(seen.first().queue), QStringList({video("A", 1).stableId()}));
    EXPECT_TRUE(seen.last().isPlaying);
    EXPECT_EQ(seen.last(), player.state());
    EXPECT_EQ(handler.target(), &player);
    container->dispose();
}

TEST_F(PlayerControllerProviderTest, AQuitSavesTheQueueButKeepsOneNotYetRestored) {
    saveQueue(42'000);

    // A screen built the controller, and the quit came before the start-up restored the queue.
    auto early = overridden();
    early->read(playerControllerProvider);
    shutdownPlayerAtQuit(*early);
    EXPECT_EQ(backend->disposes, 1);
    EXPECT_EQ(handler.target(), nullptr);
    // The unrestored controller has an empty queue. Saving that at quit would wipe the 42 s
    // snapshot.
    ASSERT_TRUE(repository().load());
    EXPECT_EQ(repository().load()->resumePositionMs, 42'000);
    early->dispose();

    // Restored and played on: the quit saves where it stands.
    auto later = overridden();
    PlayerController& player = later->read(playerControllerProvider);
    await(player.restoreFromPersistence());
    Q_EMIT backend->positionStream(milliseconds{50'000});
    shutdownPlayerAtQuit(*later);
    // `backend` now points at the second controller's fake, so this 1 is that fake's own count.
    EXPECT_EQ(backend->disposes, 1);
    ASSERT_TRUE(repository().load());
    EXPECT_EQ(repository().load()->resumePositionMs, 50'000);
    later->dispose();
}

} // namespace
} // namespace varnette::app::testing
