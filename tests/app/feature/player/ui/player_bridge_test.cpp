// The player as QML sees it: fine-grained properties over the controller and its progress.
#include "app/feature/player/logic/player_controller_provider.h"
#include "app/feature/player/ui/player_bridge.h"
#include "tests/app/feature/player/controller/player_controller_fixture.h"
#include "tests/support/model_signal_log.h"

#include <QSignalSpy>

namespace varnette::app::testing {
namespace {

using namespace std::chrono_literals;

// The container's controller provider is overridden with the controller that the base fixture
// builds. The bridge and player() therefore reach the same controller, and a test can act through
// one, watch the other and feed samples through the base fixture's backend.
class PlayerBridgeTest : public PlayerControllerTest {
protected:
    PlayerBridgeTest()
        : run(std::make_unique<state::ProviderContainer>(
              std::vector<state::ProviderOverride>{playerControllerProvider.overrideWith(
                  [this](state::ProviderRef&) { return build(); })})) {
        bridge.follow(*run);
    }

    // The bridge lets go of the container before the container is disposed, so it is not left
    // following a disposed one.
    ~PlayerBridgeTest() override {
        bridge.unfollow();
        run->dispose();
    }

    PlayerController& player() { return run->read(playerControllerProvider); }

    std::unique_ptr<state::ProviderContainer> run;
    // Declared after run, so it is destroyed before the container it followed.
    PlayerBridge bridge{nullptr};
};

TEST_F(PlayerBridgeTest, APositionChangeTellsOnlyThePosition) {
    await(player().setQueue({video("A", 1), video("B", 2)}, 0, QStringLiteral("搜索结果")));
    // The bridge catches up asynchronously, so the test waits for both values. 200'000 ms is 3 min
    // 20 s, the label checked below.
    ASSERT_TRUE(waitFor([&] { return bridge.isPlaying() && bridge.durationMs() == 200'000; }));
    EXPECT_EQ(bridge.currentItem().value<PlayableItem>().stableId(), video("A", 1).stableId());
    EXPECT_EQ(bridge.queue()->rowCount(), 2);
    EXPECT_EQ(bridge.queueSourceLabel(), QStringLiteral("搜索结果"));
    EXPECT_EQ(bridge.durationLabel(), QStringLiteral("03:20"));

    // The spies and the row log start after the player has settled. Created earlier, they would
    // also count the signals of setting the queue.
    QSignalSpy item(&bridge, &PlayerBridge::currentItemChanged);
    QSignalSpy queueFlag(&bridge, &PlayerBridge::hasQueueChanged);
    QSignalSpy playing(&bridge, &PlayerBridge::isPlayingChanged);
    varnette::testing::ModelSignalLog rows(*bridge.queue());
    Q_EMIT backend->positionStream(65s);

    // Waiting for the new position first gives the zero counts below their meaning: the sample has
    // passed through the bridge by then. 65 s reads 01:05.
    ASSERT_TRUE(waitFor([&] { return bridge.positionMs() == 65'000; }));
    EXPECT_EQ(bridge.positionText(), QStringLiteral("01:05"));
    EXPECT_EQ(item.count(), 0);
    EXPECT_EQ(queueFlag.count(), 0);
    EXPECT_EQ(playing.count(), 0);
    EXPECT_EQ(rows.lines, QStringList{});
}

TEST_F(PlayerBridgeTest, CallsReachTheControllerAndComeBackThroughTheProperties) {
    await(player().setQueue({video("A", 1), video("B", 2), video("C", 3)}));
    ASSERT_TRUE(waitFor([&] { return bridge.durationMs() == 200'000; }));

    bridge.skipToQueueIndex(2);
    ASSERT_TRUE(waitFor([&] { return bridge.currentQueueIndex() == 2; }));
    EXPECT_TRUE(
        bridge.queue()->data(bridge.queue()->index(2), PlayerQueueModel::IsCurrentRole).toBool());

    // A quarter of the 200'000 ms waited for above is 50 s. Without a known duration the fraction
    // would have nothing to refer to.
    bridge.seekToFraction(0.25);
    ASSERT_TRUE(waitFor([&] { return !backend->seeks.isEmpty(); }));
    EXPECT_EQ(backend->seeks.last(), 50s);

    // Removing A leaves B and C, so the model drops to two rows.
    bridge.removeQueueItemAt(0);
    ASSERT_TRUE(waitFor([&] { return bridge.queue()->rowCount() == 2; }));
    bridge.setQueueMode(2);
    EXPECT_EQ(bridge.queueMode(), 2);
    bridge.setQueueMode(7); // no such mode: nothing
    EXPECT_EQ(bridge.queueMode(), 2);
}

TEST_F(PlayerBridgeTest, TheMuteToggleForQmlYieldsTheNewVolume) {
    await(player().setVolume(0.6));
    // The first toggle yields 0, the second brings back the 0.6 that was set before muting.
    EXPECT_EQ(await(bridge.toggleMuteForVolume()), 0.0);
    EXPECT_EQ(await(bridge.toggleMuteForVolume()), 0.6);
    // The fixture's destructor calls unfollow once more, so a second call has to be harmless.
    bridge.unfollow();
    // Without a player it answers with the volume it shows.
    EXPECT_EQ(await(bridge.toggleMuteForVolume()), bridge.volume());
}

TEST(PlayerBridgeSeek, AFractionPointsAtTheRoundedMillisecond) {
    EXPECT_EQ(PlayerBridge::fractionTargetMs(1001, 0.5), 501); // 500.5: halves away from zero
    // 1000 × 0.3333 is 333.3, which rounds down. Fractions 1 and 0 hit the two ends exactly.
    EXPECT_EQ(PlayerBridge::fractionTargetMs(1000, 0.3333), 333);
    EXPECT_EQ(PlayerBridge::fractionTargetMs(215'000, 1.0), 215'000);
    EXPECT_EQ(PlayerBridge::fractionTargetMs(215'000, 0.0), 0);
}

} // namespace
} // namespace varnette::app::testing
