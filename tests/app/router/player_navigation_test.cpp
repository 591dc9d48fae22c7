// Opening the player page over a small route table, and the visible flag.
#include "app/router/player_navigation.h"

#include "app/router/router_provider.h"

#include "platform/async/run_until_done.h"
#include "tests/app/router/sample_song.h"
#include "tests/support/log_capture.h"
#include "tests/support/qt_printers.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>

using namespace varnette::app;
using varnette::router::Route;
using varnette::router::Router;
using varnette::router::RouteTable;

using varnette::app::testing::sampleSong;
using varnette::testing::loggedInThisBuild;

namespace {

// Drives a PlayerNavigation against a real Router and checks how many pages are pushed, when the
// task from openPlayerPage is ready and what is logged. The task of a push stays pending until its
// page is popped, so a test keeps it, pops the page and then runs it to its end. The visible flag
// is written later than the call that marks it, so the event loop has to turn before the new value
// can be read. The layout test uses the application's own route table, and the last test the
// process-wide instance.
RouteTable routes() {
    return RouteTable{{Route(QStringLiteral("home"), QStringLiteral("/home")),
                       Route(QStringLiteral("player"), QStringLiteral("/player"))},
                      {}};
}

class PlayerNavigationTest : public ::testing::Test {
protected:
    // Matching the route id leaves other root pages out of the count, so a duplicate push would
    // show as 2.
    int playerPages() const {
        int count = 0;
        for (const auto& page : router.rootPages()) {
            count += page.routeId == QLatin1String("player") ? 1 : 0;
        }
        return count;
    }
    // Runs the deferred writes of the visible flag.
    static void nextTurn() { QCoreApplication::processEvents(); }
    // The pop is posted, not called, so it happens inside the event loop that runUntilDone turns
    // while the open task waits for it. With the router as context object, the call is dropped if
    // the router is gone by then.
    void popPlayer() {
        QTimer::singleShot(0, &router, [this] { router.pop(); });
    }

    // Members are destroyed in reverse order, so the router goes before the navigation that pushed
    // onto it. The log capture is built last and does not see lines written while the other two
    // are constructed.
    PlayerNavigation navigation;
    Router router{routes(), QStringLiteral("/home")};
    varnette::testing::LogCapture log;
};

} // namespace

TEST_F(PlayerNavigationTest, TwoQuickCallsPushOnePage) {
    auto first = navigation.openPlayerPage(&router, sampleSong());
    // The first call has already raised the opening flag, so this one is blocked and hands back a
    // finished task.
    auto second = navigation.openPlayerPage(&router);
    EXPECT_TRUE(second.isReady());
    EXPECT_FALSE(first.isReady());
    ASSERT_EQ(playerPages(), 1);
    // The page still carries the first call's song: the blocked call, which had no item, did not
    // overwrite it.
    EXPECT_EQ(router.rootPages().last().extra.value<PlayableItem>(), sampleSong());
    EXPECT_TRUE(navigation.playerPageOpening());
    // Each line shows the flags as the call found them, so the first reads opening=false although
    // that same call raises the flag.
    EXPECT_EQ(
        log.appLines(),
        loggedInThisBuild({"[PlayerNavigation] openPlayerPage | blocked=false, visible=false, "
                           "opening=false, item=bvid:BV1xx411c7mD:cid:42",
                           "[PlayerNavigation] openPlayerPage | blocked=true, visible=false, "
                           "opening=true, item=null"}));

    popPlayer();
    varnette::async::runUntilDone(std::move(first));
    EXPECT_FALSE(navigation.playerPageOpening());
    EXPECT_EQ(playerPages(), 0);
}

TEST_F(PlayerNavigationTest, NothingIsPushedWhileAPlayerPageIsVisible) {
    // No page exists here; the visible flag alone has to block the call, with an item and without
    // one.
    navigation.markPlayerPageVisible();
    nextTurn();
    ASSERT_TRUE(navigation.playerPageVisible());
    for (const std::optional<PlayableItem>& item :
         {std::optional<PlayableItem>(sampleSong()), std::optional<PlayableItem>()}) {
        auto task = navigation.openPlayerPage(&router, item);
        EXPECT_TRUE(task.isReady());
    }
    EXPECT_EQ(playerPages(), 0);
    // The capture also holds earlier lines. The last one belongs to the second pass of the loop,
    // hence item=null.
    const QStringList lines = log.appLines();
    EXPECT_EQ(lines.mid(lines.size() - 1),
              loggedInThisBuild({"[PlayerNavigation] openPlayerPage | blocked=true, "
                                 "visible=true, opening=false, item=null"}));
}

TEST_F(PlayerNavigationTest, AfterThePageIsPoppedTheNextCallPushesAgain) {
    QSignalSpy changes(&navigation, &PlayerNavigation::playerPageVisibleChanged);
    auto open = navigation.openPlayerPage(&router);
    // The page reports itself: opening ends at once, visible after this turn.
    navigation.markPlayerPageVisible();
    EXPECT_FALSE(navigation.playerPageOpening());
    EXPECT_FALSE(navigation.playerPageVisible());
    nextTurn();
    EXPECT_TRUE(navigation.playerPageVisible());

    // The pop ends the open task but leaves the visible flag up. It is markPlayerPageHidden that
    // lowers it, and again not before the next turn.
    popPlayer();
    varnette::async::runUntilDone(std::move(open));
    navigation.markPlayerPageHidden();
    EXPECT_TRUE(navigation.playerPageVisible());
    nextTurn();
    EXPECT_FALSE(navigation.playerPageVisible());
    // One change to true and one to false.
    EXPECT_EQ(changes.count(), 2);

    auto again = navigation.openPlayerPage(&router, sampleSong());
    EXPECT_FALSE(again.isReady());
    EXPECT_EQ(playerPages(), 1);
    popPlayer();
    varnette::async::runUntilDone(std::move(again));
}

TEST_F(PlayerNavigationTest, MarkingVisibleTwiceNotifiesAndLogsOnce) {
    QSignalSpy changes(&navigation, &PlayerNavigation::playerPageVisibleChanged);
    // Two marks fall before the deferred write and one after it, so a repeat has to be recognised
    // both while the write is pending and once the flag is set.
    navigation.markPlayerPageVisible();
    navigation.markPlayerPageVisible();
    nextTurn();
    navigation.markPlayerPageVisible();
    nextTurn();
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toBool(), true);
    EXPECT_EQ(log.appLines(), loggedInThisBuild({"[PlayerNavigation] markPlayerPageVisible"}));
}

TEST(PlayerNavigationLayout, EachLayoutOpensItsOwnPlayerPage) {
    struct Case {
        bool narrow;
        const char* from;
        const char* opened;
    };
    // In the wide layout the page is /player wherever the user is. In the narrow one it goes under
    // the first path segment if that is home, profile or search, so /profile/favorites/liked gives
    // /profile/player; from other places it goes under /home.
    const Case cases[] = {
        {false, "/home", "/player"},
        {false, "/profile/favorites/liked", "/player"},
        // The compact page, as a child of the current tab.
        {true, "/home", "/home/player"},
        {true, "/profile", "/profile/player"},
        {true, "/profile/favorites/liked", "/profile/player"},
        {true, "/search", "/search/player"},
        {true, "/settings/theme", "/home/player"},
        {true, "/comments", "/home/player"},
    };
    for (const Case& row : cases) {
        // A new router and navigation for each row keep tab stacks and flags from carrying over to
        // the next.
        const std::unique_ptr<Router> router = createAppRouter(kPlatformDefaultRoute);
        router->go(QString::fromLatin1(row.from));
        PlayerNavigation navigation;
        navigation.setNarrowLayout(row.narrow);
        auto open = navigation.openPlayerPage(router.get(), sampleSong());
        EXPECT_EQ(router->currentLocation(), QString::fromLatin1(row.opened)) << row.from;
        ASSERT_TRUE(router->pop());
        varnette::async::runUntilDone(std::move(open));
        // The pop has to undo a change of tab as well: /settings/theme opens /home/player and must
        // come back to /settings/theme.
        EXPECT_EQ(router->currentLocation(), QString::fromLatin1(row.from)) << "back";
    }
}

// This instance outlives the test, so the flag is lowered again at the end; left up, it would
// block later opens through the same instance.
TEST(PlayerNavigationInstance, TheFreeFunctionsShareOneInstance) {
    PlayerNavigation& shared = playerNavigation();
    EXPECT_EQ(&shared, &playerNavigation());
    markPlayerPageVisible();
    QCoreApplication::processEvents();
    EXPECT_TRUE(shared.playerPageVisible());
    markPlayerPageHidden();
    QCoreApplication::processEvents();
    EXPECT_FALSE(shared.playerPageVisible());
}
