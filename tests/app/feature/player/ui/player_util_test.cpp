// The play helpers that list screens start playback through.
#include "app/feature/player/logic/player_controller_provider.h"
#include "app/feature/player/ui/player_util.h"
#include "tests/app/feature/player/controller/player_controller_fixture.h"

namespace varnette::app::testing {
namespace {

class PlayerUtilTest : public PlayerControllerTest {
protected:
    // The override hands out the controller that the fixture builds, so the helpers under test and
    // the assertions read the same one through the container.
    std::unique_ptr<state::ProviderContainer> container() {
        return std::make_unique<state::ProviderContainer>(
            std::vector<state::ProviderOverride>{playerControllerProvider.overrideWith(
                [this](state::ProviderRef&) { return build(); })});
    }
};

TEST_F(PlayerUtilTest, OneItemBecomesTheWholeQueuePlayingUnderItsLabel) {
    auto run = container();
    PlayerController& player = run->read(playerControllerProvider);
    // A queue of two under another label, there to be replaced: if the helper appended or kept the
    // label, the checks below would fail.
    await(player.setQueue({video("A", 1), video("B", 2)}, 0, QStringLiteral("近期音乐榜")));

    await(PlayerUtil::playItemAndOpenPlayer(*run, video("C", 3), QStringLiteral("搜索结果")));

    EXPECT_EQ(stableIds(player.state().queue), QStringList({video("C", 3).stableId()}));
    EXPECT_EQ(player.state().currentQueueIndex, 0);
    EXPECT_EQ(player.state().queueSourceLabel, QStringLiteral("搜索结果"));
    EXPECT_TRUE(player.state().isPlaying);
    // Disposed inside the test body, while the fixture that the override captured still exists.
    run->dispose();
}

TEST_F(PlayerUtilTest, AListPlaysFromTheTappedRow) {
    auto run = container();
    PlayerController& player = run->read(playerControllerProvider);

    // The index counts from 0, so 2 is the third row. The rows before it stay in the queue instead
    // of being cut off.
    await(PlayerUtil::playQueueAndOpenPlayer(*run, {video("A", 1), video("B", 2), video("C", 3)},
                                             QStringLiteral("我的收藏"), 2));

    EXPECT_EQ(player.state().queue.size(), 3);
    EXPECT_EQ(player.state().currentQueueIndex, 2);
    EXPECT_EQ(player.state().currentItem->stableId(), video("C", 3).stableId());
    EXPECT_EQ(player.state().queueSourceLabel, QStringLiteral("我的收藏"));
    run->dispose();
}

} // namespace
} // namespace varnette::app::testing
