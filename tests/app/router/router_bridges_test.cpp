// The router and the player navigation as QML reaches them.
#include "app/router/app_router_bridge.h"
#include "app/router/navigation_bridge.h"
#include "app/router/player_navigation.h"
#include "app/router/router_provider.h"
#include "tests/app/router/sample_song.h"
#include "tests/support/qt_printers.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace varnette;
using namespace varnette::app;

using varnette::app::testing::sampleSong;

namespace {

// The process-wide bridge, given a router of the application's table for one test.
class RouterBridgeTest : public ::testing::Test {
protected:
    // The router member is already built when this body runs, although it is declared further
    // down.
    RouterBridgeTest() { bridge.setRouter(router.get()); }
    // The body runs before the members are destroyed, so the shared bridge lets go of the router
    // while it still exists and the next test starts without one.
    ~RouterBridgeTest() override { bridge.setRouter(nullptr); }

    // Counts all root pages, whatever their route. That works because the application's table
    // starts with none there: its tab pages live on the branches.
    int playerPages() const { return static_cast<int>(router->rootPages().size()); }

    AppRouterBridge& bridge = AppRouterBridge::instance();
    std::unique_ptr<router::Router> router = createAppRouter(kPlatformDefaultRoute);
};

TEST_F(RouterBridgeTest, NavigatesTheRouterAndFollowsItsLocation) {
    QSignalSpy location(&bridge, &AppRouterBridge::currentLocationChanged);
    ASSERT_NE(bridge.qmlRouter(), nullptr);
    EXPECT_EQ(bridge.currentLocation(), "/home");
    EXPECT_FALSE(bridge.canPop());

    bridge.push("/home/player");
    EXPECT_EQ(bridge.currentLocation(), "/home/player");
    EXPECT_TRUE(bridge.canPop());
    // go builds the parent page below the target, which is why the pop lands on /settings.
    bridge.go("/settings/cache");
    bridge.pop();
    EXPECT_EQ(bridge.currentLocation(), "/settings");
    // Branch 0 kept its own stack while settings was shown, so the pushed player page is still on
    // top.
    bridge.goBranch(0);
    EXPECT_EQ(bridge.currentLocation(), "/home/player");
    // One notification each for push, go, pop and goBranch.
    EXPECT_EQ(location.count(), 4);
}

TEST_F(RouterBridgeTest, ATapOnTheCurrentTabReturnsItToItsRoot) {
    // Branch 3 now holds three pages: /settings, theme and about. Selecting its tab from another
    // branch must keep them; selecting it while it is current must cut them down to one.
    bridge.go("/settings/theme");
    bridge.push("/settings/about");
    bridge.selectTab(1);
    EXPECT_EQ(bridge.currentBranch(), 1);
    bridge.selectTab(3);
    EXPECT_EQ(bridge.currentLocation(), "/settings/about") << "another tab keeps its stack";
    bridge.selectTab(3);
    EXPECT_EQ(bridge.currentLocation(), "/settings");
    EXPECT_EQ(router->branchPages(3).size(), 1);
}

TEST_F(RouterBridgeTest, ARouterThatGoesTakesItsQmlFormAlong) {
    QSignalSpy changes(&bridge, &AppRouterBridge::routerChanged);
    // The router is destroyed without a call to setRouter, so the bridge has to notice by itself
    // and announce the change once.
    router.reset();
    EXPECT_EQ(bridge.router(), nullptr);
    EXPECT_EQ(bridge.qmlRouter(), nullptr);
    EXPECT_EQ(changes.count(), 1);
    // Nothing to navigate any more: the calls do nothing.
    bridge.push("/auth");
    bridge.go("/home");
    bridge.pop();
    bridge.selectTab(0);
    EXPECT_EQ(bridge.currentLocation(), "");
    EXPECT_EQ(bridge.currentBranch(), -1);
    EXPECT_FALSE(bridge.canPop());
}

TEST_F(RouterBridgeTest, OpensThePlayerPageWithAnItemOrWithout) {
    PlayerNavigation navigation;
    NavigationBridge qml(navigation, bridge);

    qml.openPlayerPage(QVariant::fromValue(sampleSong()));
    ASSERT_EQ(playerPages(), 1);
    // A navigation with no narrow layout set opens the wide player page, which sits on the root
    // stack and not under a tab.
    EXPECT_EQ(router->rootPages().last().routeId, "desktopPlayer");
    EXPECT_EQ(router->rootPages().last().extra.value<PlayableItem>(), sampleSong());
    // The first open is still under way.
    qml.openPlayerPage();
    EXPECT_EQ(playerPages(), 1);

    // The pop ends the first open without a turn of the event loop, so the next call is no longer
    // blocked.
    router->pop();
    // A null from QML means no item and still opens the page, with an invalid extra. A value of a
    // wrong type is treated differently and opens nothing.
    qml.openPlayerPage(QVariant::fromValue(nullptr));
    ASSERT_EQ(playerPages(), 1);
    EXPECT_FALSE(router->rootPages().last().extra.isValid());
}

TEST_F(RouterBridgeTest, AValueThatIsNoItemOpensNothing) {
    PlayerNavigation navigation;
    NavigationBridge qml(navigation, bridge);
    qml.openPlayerPage(QVariant(QStringLiteral("BV1xx411c7mD")));
    EXPECT_EQ(playerPages(), 0);
    // The opening flag must stay down after a refused call, or it would block the next valid one.
    EXPECT_FALSE(navigation.playerPageOpening());

    // The fixture's router still exists and can be counted; just the bridge has lost it.
    bridge.setRouter(nullptr);
    qml.openPlayerPage(QVariant::fromValue(sampleSong()));
    EXPECT_EQ(playerPages(), 0);
    EXPECT_FALSE(navigation.playerPageOpening());
}

// Each mark gets its own turn of the event loop, so the bridge passes on two separate changes, one
// up and one down.
TEST(NavigationBridge, ForwardsThePlayerPagesReports) {
    PlayerNavigation navigation;
    NavigationBridge qml(navigation, AppRouterBridge::instance());
    QSignalSpy visible(&qml, &NavigationBridge::playerPageVisibleChanged);
    qml.markPlayerPageVisible();
    QCoreApplication::processEvents();
    EXPECT_TRUE(qml.playerPageVisible());
    qml.markPlayerPageHidden();
    QCoreApplication::processEvents();
    EXPECT_FALSE(qml.playerPageVisible());
    EXPECT_EQ(visible.count(), 2);
}

} // namespace
