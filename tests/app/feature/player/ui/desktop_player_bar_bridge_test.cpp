// The desktop player bar's bridge over a real controller (fake playback backend): the values
// it tells QML and the actions of its own.
#include "app/feature/player/logic/player_controller_provider.h"
#include "app/feature/player/ui/bars/desktop_player_bar_bridge.h"
#include "app/router/app_router_bridge.h"
#include "app/router/player_navigation.h"
#include "app/router/route_extras.h"
#include "app/router/router_provider.h"
#include "tests/app/feature/player/controller/player_controller_fixture.h"

#include <QSignalSpy>

namespace varnette::app::testing {
namespace {

using namespace std::chrono_literals;

// Runs the bridge against a player controller made by the base fixture, which the container hands
// out in place of the usual one. Tests change the player through its queue, the fake backend's
// position signal or the bar's own actions, then wait until the bridge or the router has followed,
// because changes arrive through the event loop. The router bridge and the player navigation are
// shared by the whole process, so each test connects its own router at the start and must undo
// this before its members are destroyed.
class DesktopPlayerBarBridgeTest : public PlayerControllerTest {
protected:
    DesktopPlayerBarBridgeTest()
        : run(std::make_unique<state::ProviderContainer>(
              std::vector<state::ProviderOverride>{playerControllerProvider.overrideWith(
                  [this](state::ProviderRef&) { return build(); })})) {
        // The bridge gets a plain pointer; this fixture keeps ownership of the router.
        AppRouterBridge::instance().setRouter(router.get());
        bar.attach(*run);
    }

    ~DesktopPlayerBarBridgeTest() override {
        // Done before the members go, so that the process-wide bridge is not left pointing at a
        // destroyed router.
        AppRouterBridge::instance().setRouter(nullptr);
        // Leave the process-wide navigation as a new test expects it.
        markPlayerPageHidden();
        // Gives work that is still queued a short time to run while the container and the bar
        // exist.
        runEventLoopFor(std::chrono::milliseconds(5));
        run->dispose();
    }

    PlayerController& player() { return run->read(playerControllerProvider); }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // bar goes before the container it is attached to, and the router goes last.
    std::unique_ptr<router::Router> router = createAppRouter(kPlatformDefaultRoute);
    std::unique_ptr<state::ProviderContainer> run;
    DesktopPlayerBarBridge bar;
};

TEST_F(DesktopPlayerBarBridgeTest, APositionStepTellsOnlyTheProgress) {
    EXPECT_EQ(bar.title(), QStringLiteral("未选择播放内容"));
    await(player().setQueue({video("A", 1), video("B", 2)}, 0));
    ASSERT_TRUE(waitFor([&] { return bar.canSeek() && bar.canGoNext(); }));
    EXPECT_EQ(bar.title(), QStringLiteral("title A"));
    EXPECT_TRUE(bar.canTogglePlayback());

    // The spies start after loading has settled, so they count just what the position step causes.
    QSignalSpy title(&bar, &DesktopPlayerBarBridge::titleChanged);
    QSignalSpy next(&bar, &DesktopPlayerBarBridge::canGoNextChanged);
    QSignalSpy fraction(&bar, &DesktopPlayerBarBridge::progressFractionChanged);
    Q_EMIT backend->positionStream(50s);
    ASSERT_TRUE(waitFor([&] { return bar.positionText() == QStringLiteral("00:50"); }));
    // 50 s at a fraction of 0.25 means the item lasts 200 s, which is why seeking to 0.5 below
    // must ask for 100 s.
    EXPECT_DOUBLE_EQ(bar.progressFraction(), 0.25);
    EXPECT_EQ(fraction.count(), 1);
    EXPECT_EQ(title.count(), 0);
    EXPECT_EQ(next.count(), 0);

    bar.seekToFraction(0.5);
    ASSERT_TRUE(waitFor([&] { return !backend->seeks.isEmpty(); }));
    EXPECT_EQ(backend->seeks.last(), 100s);
}

TEST_F(DesktopPlayerBarBridgeTest, AFailedLoadShowsItsOwnPlaceAndLetsTheUserMoveOn) {
    await(player().setQueue({video("A", 1)}, 0));
    // Moves the first item to 00:30, so that a position carried over to the failed item would
    // show.
    Q_EMIT backend->positionStream(30s);
    ASSERT_TRUE(waitFor([&] { return bar.positionText() == QStringLiteral("00:30"); }));

    // Makes the load of B fail, under the same id that the toast below names.
    backend->unavailableCodes.insert(video("B").stableId(), 0);
    // Counted beforehand, so that one new toast is expected whatever the list already holds.
    const qsizetype toastsBefore = toasts().size();
    await(player().setQueue({video("B"), video("C")}, 0));
    ASSERT_TRUE(waitFor([&] { return bar.title() == QStringLiteral("title B"); }));
    ASSERT_TRUE(waitFor([&] { return bar.canGoNext(); }));
    EXPECT_TRUE(bar.canGoPrevious());
    EXPECT_EQ(bar.positionText(), QStringLiteral("00:00"));
    EXPECT_EQ(bar.durationText(), QStringLiteral("00:00"));
    EXPECT_FALSE(bar.canSeek());
    ASSERT_EQ(toasts().size(), toastsBefore + 1);
    EXPECT_EQ(toasts().last(), QStringLiteral("unavailable bvid:B"));
}

TEST_F(DesktopPlayerBarBridgeTest, TheArtworkOfTheCurrentItemOpensThePageAndLeavesTheQueue) {
    await(player().setQueue({video("A", 1), video("B", 2), video("C", 3)}, 1));
    // Waits for the saved snapshot too. A save still on its way would change the repository later
    // and spoil the comparison at the end.
    ASSERT_TRUE(waitFor([&] {
        const std::optional<PersistedPlaybackQueue> saved = repository().load();
        return player().state().isReady && saved && saved->currentQueueIndex == 1;
    }));
    // Queue, snapshot and number of loads are taken before the bar acts, to be compared
    // afterwards.
    const PlayerQueue queue = player().state().queue;
    const std::optional<PersistedPlaybackQueue> snapshot = repository().load();
    const qsizetype loads = backend->sources.size();

    bar.openPlayer();
    ASSERT_TRUE(waitFor([&] { return !router->rootPages().isEmpty(); }));
    // Lets remaining events run first, so that a second page or a reload would show up in the
    // checks below.
    runDueEvents();
    ASSERT_EQ(router->rootPages().size(), 1);
    EXPECT_EQ(router->rootPages().constFirst().path, QStringLiteral("/player"));
    const std::optional<PlayableItem> extra =
        playerRouteItem(router->rootPages().constFirst().extra);
    ASSERT_TRUE(extra);
    EXPECT_EQ(extra->stableId(), video("B", 2).stableId());
    EXPECT_EQ(stableIds(player().state().queue), stableIds(queue))
        << "the bar never replaces the queue";
    EXPECT_EQ(player().state().currentQueueIndex, 1);
    EXPECT_EQ(backend->sources.size(), loads) << "nothing was loaded again";
    EXPECT_EQ(repository().load(), snapshot) << "the snapshot stays as it was";
}

TEST_F(DesktopPlayerBarBridgeTest, CommentsOpenAsAShellPageForAVideoWithAnAid) {
    PlayableItem song = video("A", 1);
    // The comment target is built from the aid, so 77 must come back as its oid.
    song.aid = 77;
    await(player().setQueue({song}, 0));
    ASSERT_TRUE(waitFor([&] { return bar.canOpenComments(); }));
    bar.openComments();
    EXPECT_EQ(AppRouterBridge::instance().currentLocation(), QStringLiteral("/comments"));
    // Looked up among the pages of the current branch and not the root pages, where the player
    // page of the test above goes.
    const std::optional<CommentTarget> target = commentRouteTarget(
        router->branchPages(AppRouterBridge::instance().currentBranch()).constLast().extra);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->oid, 77);
    EXPECT_EQ(target->type, 1);
}

} // namespace
} // namespace varnette::app::testing
