/*
 * Drives a Router through push, pop, go and goBranch, and checks the page stacks, the current
 * location and how the task of each push ends. Most tests push through a watcher coroutine that
 * writes the outcome into a shared record, so the test can carry on while the push waits for its
 * page to leave. Page keys show whether a page was kept or replaced, which route ids alone cannot
 * tell.
 */
#include "platform/async/run_until_done.h"
#include "platform/router/router.h"
#include "tests/platform/router/test_routes.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

using namespace std::chrono_literals;
using namespace varnette;
using namespace varnette::router;
using namespace varnette::router::testing;

namespace {

// The test tables have no route for "/", so without this rewrite a router started there would show
// a no-route page.
QString homeForRoot(const QString& location) {
    return location == QLatin1String("/") ? QStringLiteral("/home") : location;
}

// Held by pointer so that a test can destroy the router before its own scope ends.
std::unique_ptr<Router> startAtHome() {
    return std::make_unique<Router>(tabbedTable(), QStringLiteral("/"), homeForRoot);
}

// Follows a push to its end, as a caller that awaits it would.
struct PushWatch {
    bool done = false;
    // Stays invalid both while the push waits and when it ends without a result, so it has to be
    // read together with the done flag.
    QVariant result;
    // Taken at the moment the awaiting code resumes, to show what a real caller would see there.
    QString locationOnReturn;
};

// The task and the record are taken by value, so the coroutine's frame owns them while it is
// suspended. References to the locals of pushAndWatch() would dangle as soon as that returned.
QCoro::Task<void> watchPush(Router& router, QCoro::Task<QVariant> push,
                            std::shared_ptr<PushWatch> watch) {
    watch->result = co_await std::move(push);
    watch->done = true;
    watch->locationOnReturn = router.currentLocation();
}

std::shared_ptr<PushWatch> pushAndWatch(Router& router, const QString& location,
                                        const QVariant& extra = {}) {
    auto watch = std::make_shared<PushWatch>();
    // The returned task is dropped on purpose: the watcher starts at once, runs up to its wait,
    // and finishes when the push does.
    watchPush(router, router.push(location, extra), watch);
    return watch;
}

TEST(Router, StartsAtTheRewrittenInitialLocation) {
    struct StartCase {
        QString initial;
        QString location;
        int branch;
        QStringList rootIds;
    };
    // An empty location starts at "/home" just as "/" does. A root page such as "/player" lies
    // over branch 0, and "/nope" gives one root page whose id is empty, hence a list with one
    // empty string instead of an empty list.
    const std::vector<StartCase> cases = {
        {"", "/home", 0, {}},
        {"/", "/home", 0, {}},
        {"/settings/theme", "/settings/theme", 3, {}},
        {"/player", "/player", 0, {"player"}},
        {"/nope", "/nope", 0, {""}},
    };
    for (const StartCase& row : cases) {
        SCOPED_TRACE(row.initial.toStdString());
        const Router router(tabbedTable(), row.initial, homeForRoot);
        EXPECT_EQ(router.currentLocation(), row.location);
        EXPECT_EQ(router.currentBranch(), row.branch);
        EXPECT_EQ(routeIds(router.rootPages()), row.rootIds);
        // The shell always has its current branch's stack under any root page.
        EXPECT_FALSE(router.branchPages(router.currentBranch()).isEmpty());
    }
    // A deep start builds the ancestors too, and it fills the stack of that branch only. Branch 0
    // stays empty because nothing has visited it.
    const Router deep(tabbedTable(), QStringLiteral("/settings/theme"));
    EXPECT_EQ(routeIds(deep.branchPages(3)), (QStringList{"settings", "theme"}));
    EXPECT_TRUE(deep.branchPages(0).isEmpty());
}

TEST(Router, EachBranchKeepsItsOwnStackAcrossGoBranch) {
    const auto router = startAtHome();
    const auto itemPush = pushAndWatch(*router, "/home/item/1");
    // Keys are compared instead of ids, since ids would also match if a page were replaced by
    // another one of the same route.
    const QStringList homeKeys = pageKeys(router->branchPages(0));

    // The first visit to a branch opens its initial location; later visits find the stack as it
    // was left.
    router->goBranch(1);
    EXPECT_EQ(router->currentLocation(), "/profile");
    pushAndWatch(*router, "/profile/favorites/liked");
    const QStringList profileKeys = pageKeys(router->branchPages(1));

    router->goBranch(0);
    EXPECT_EQ(router->currentBranch(), 0);
    EXPECT_EQ(router->currentLocation(), "/home/item/1");
    EXPECT_EQ(pageKeys(router->branchPages(0)), homeKeys);
    router->goBranch(1);
    EXPECT_EQ(router->currentLocation(), "/profile/favorites/liked");
    EXPECT_EQ(pageKeys(router->branchPages(1)), profileKeys);

    // Back at its initial location the branch keeps its root page and drops the pushed one.
    router->goBranch(0, true);
    EXPECT_EQ(pageKeys(router->branchPages(0)), homeKeys.first(1));
    EXPECT_TRUE(itemPush->done);
    // A page that is dropped instead of popped still completes its push, but with an invalid
    // QVariant.
    EXPECT_FALSE(itemPush->result.isValid());
    EXPECT_EQ(pageKeys(router->branchPages(1)), profileKeys);
}

TEST(Router, PushCompletesWhenThePagePopsWithTheResult) {
    const auto router = startAtHome();
    const auto push = pushAndWatch(*router, "/home/item/7", QVariant(QStringLiteral("from home")));

    ASSERT_EQ(routeIds(router->branchPages(0)), (QStringList{"home", "homeItem"}));
    const RouteMatch& page = router->branchPages(0).last();
    EXPECT_EQ(page.extra, QVariant(QStringLiteral("from home")));
    EXPECT_EQ(page.pathParameters, (Parameters{{"itemId", "7"}}));
    EXPECT_EQ(page.navigator, 0);
    EXPECT_FALSE(push->done);

    // No event loop runs between this call and the checks below, so the pop itself has to resume
    // the waiting coroutine.
    EXPECT_TRUE(router->pop(QVariant(42)));
    EXPECT_TRUE(push->done);
    EXPECT_EQ(push->result, QVariant(42));
    // The caller resumes once the stacks are settled.
    EXPECT_EQ(push->locationOnReturn, "/home");
}

TEST(Router, APushCanBeAwaitedOnTheEventLoop) {
    const auto router = startAtHome();
    QCoro::Task<QVariant> push = router->push("/search?from=/profile");
    // A zero timer fires only when an event loop runs, so the pop comes after the wait has begun.
    // The router as context object cancels the timer if the router is destroyed first.
    QTimer::singleShot(0, router.get(), [&] { router->pop(QStringLiteral("done")); });

    EXPECT_EQ(async::runUntilDone(std::move(push), 2s), QVariant(QStringLiteral("done")));
}

TEST(Router, GoReplacesTheStackOfTheLocationsBranch) {
    const auto router = startAtHome();
    pushAndWatch(*router, "/home/item/1");
    const QStringList homeKeys = pageKeys(router->branchPages(0));
    const auto rootPush = pushAndWatch(*router, "/auth");

    router->go("/profile/favorites/liked", QVariant(7));
    EXPECT_EQ(router->currentBranch(), 1);
    EXPECT_EQ(router->currentLocation(), "/profile/favorites/liked");
    EXPECT_EQ(routeIds(router->branchPages(1)), (QStringList{"profile", "favorites"}));
    // The extra value goes to the page at the end of the chain, not to the ancestors built along
    // with it.
    EXPECT_EQ(router->branchPages(1).last().extra, QVariant(7));
    EXPECT_FALSE(router->branchPages(1).first().extra.isValid());
    // Going to a branch location uncovers the shell, which drops "/auth" and ends its push. The
    // stack of the branch that was left is not touched.
    EXPECT_TRUE(router->rootPages().isEmpty());
    EXPECT_TRUE(rootPush->done);
    EXPECT_EQ(pageKeys(router->branchPages(0)), homeKeys);

    // The page both stacks share stays; the one that differs is replaced.
    const QString profileKey = router->branchPages(1).first().pageKey;
    const QString likedKey = router->branchPages(1).last().pageKey;
    // Both stacks start with "/profile", so that page keeps its key. The second page has the same
    // route but another collection id, 42 instead of "liked", and therefore becomes a new page.
    router->go("/profile/favorites/42");
    EXPECT_EQ(router->branchPages(1).first().pageKey, profileKey);
    EXPECT_NE(router->branchPages(1).last().pageKey, likedKey);
    EXPECT_EQ(router->branchPages(1).last().pathParameters.value("collectionId"), "42");

    router->go("/profile");
    EXPECT_EQ(pageKeys(router->branchPages(1)), (QStringList{profileKey}));
}

TEST(Router, GoToARootLocationCoversTheShellAndKeepsTheBranches) {
    const auto router = startAtHome();
    pushAndWatch(*router, "/home/item/1");
    const QStringList homeKeys = pageKeys(router->branchPages(0));

    // The chain is split between two navigators: "home" belongs to branch 0 and "homeFullscreen"
    // to the root. The pushed item is not in the chain and goes, while the home page is kept with
    // its key.
    router->go("/home/fullscreen");
    EXPECT_EQ(routeIds(router->rootPages()), (QStringList{"homeFullscreen"}));
    EXPECT_EQ(routeIds(router->branchPages(0)), (QStringList{"home"}));
    EXPECT_EQ(router->branchPages(0).first().pageKey, homeKeys.first());

    router->go("/nope");
    // One page and not two: going to a root location replaces the root pages that were there.
    ASSERT_EQ(router->rootPages().size(), 1);
    EXPECT_TRUE(router->rootPages().first().noRoute);
    EXPECT_EQ(router->currentLocation(), "/nope");
    EXPECT_TRUE(router->pop());
    EXPECT_EQ(router->currentLocation(), "/home");
}

TEST(Router, ARootPageAboveADeepBranchStackLeavesItIntact) {
    const auto router = startAtHome();
    router->go("/profile/favorites/liked/songs/3");
    pushAndWatch(*router, "/profile/player");
    const QStringList profileKeys = pageKeys(router->branchPages(1));
    // Going to the song builds three pages, profile, favorites and song, and the push adds the
    // fourth.
    ASSERT_EQ(profileKeys.size(), 4);

    const auto playerPush = pushAndWatch(*router, "/player", QVariant(QStringLiteral("song 3")));
    EXPECT_EQ(routeIds(router->rootPages()), (QStringList{"player"}));
    EXPECT_EQ(router->rootPages().first().navigator, kRootNavigator);
    EXPECT_EQ(router->rootPages().first().extra, QVariant(QStringLiteral("song 3")));
    EXPECT_EQ(router->currentLocation(), "/player");
    EXPECT_EQ(pageKeys(router->branchPages(1)), profileKeys);

    // A page pushed from the root page goes on the root navigator, above it.
    pushAndWatch(*router, "/profile/favorites/9");
    // A push adds only the page itself. The "profile" ancestor that going to this location would
    // build is left out.
    EXPECT_EQ(routeIds(router->rootPages()), (QStringList{"player", "favorites"}));
    EXPECT_EQ(router->rootPages().last().navigator, kRootNavigator);
    // Takes the favorites page away first, so that the result of the next pop reaches the push of
    // "/player".
    EXPECT_TRUE(router->pop());

    EXPECT_TRUE(router->pop(QStringLiteral("closed")));
    EXPECT_EQ(playerPush->result, QVariant(QStringLiteral("closed")));
    EXPECT_TRUE(router->rootPages().isEmpty());
    EXPECT_EQ(router->currentLocation(), "/profile/player");
    EXPECT_EQ(pageKeys(router->branchPages(1)), profileKeys);
}

TEST(Router, PushPutsABranchPageOnTheCurrentBranch) {
    const auto router = startAtHome();
    router->goBranch(1);
    pushAndWatch(*router, "/search?from=/profile");

    EXPECT_EQ(router->currentBranch(), 1);
    // "/search" is declared in branch 2, yet a push neither switches branches nor fills that one.
    // The page goes on branch 1, and its navigator is set to match.
    EXPECT_EQ(routeIds(router->branchPages(1)), (QStringList{"profile", "search"}));
    EXPECT_EQ(router->branchPages(1).last().navigator, 1);
    EXPECT_EQ(router->branchPages(1).last().queryParameters.value("from"), "/profile");
    EXPECT_TRUE(router->branchPages(2).isEmpty());
    EXPECT_EQ(router->currentLocation(), "/search");
}

TEST(Router, CanPopOnlyAboveTheBottomPage) {
    const auto shell = startAtHome();
    EXPECT_FALSE(shell->canPop());
    EXPECT_FALSE(shell->pop());
    pushAndWatch(*shell, "/home/player");
    EXPECT_TRUE(shell->canPop());
    shell->goBranch(2);
    // Only the current branch counts: branch 0 still holds two pages, but branch 2 has just its
    // bottom one.
    EXPECT_FALSE(shell->canPop());
    pushAndWatch(*shell, "/auth");
    EXPECT_TRUE(shell->canPop()) << "a root page pops back to the shell";

    // Without a shell the lowest root page has nothing beneath it and must stay, whereas over a
    // shell a single root page can be popped.
    Router flat(flatTable(), QStringLiteral("/start"));
    EXPECT_FALSE(flat.canPop());
    pushAndWatch(flat, "/about");
    EXPECT_TRUE(flat.canPop());
    EXPECT_TRUE(flat.pop());
    EXPECT_FALSE(flat.pop());
    EXPECT_EQ(routeIds(flat.rootPages()), (QStringList{"start"}));
}

TEST(Router, AnnouncesTheCurrentLocationWhenItsPathChanges) {
    const auto router = startAtHome();
    QSignalSpy locations(router.get(), &Router::currentLocationChanged);
    QSignalSpy pages(router.get(), &Router::pagesChanged);

    pushAndWatch(*router, "/search?from=/profile");
    pushAndWatch(*router, "/search?from=/home");
    router->pop();
    router->pop();

    // All four steps change the pages, but the path goes from "/home" to "/search", stays there
    // twice because only the query differs, and returns to "/home". That makes two announcements.
    EXPECT_EQ(pages.count(), 4);
    ASSERT_EQ(locations.count(), 2);
    EXPECT_EQ(locations.at(0).at(0), QVariant(QStringLiteral("/search")));
    EXPECT_EQ(locations.at(1).at(0), QVariant(QStringLiteral("/home")));
}

TEST(Router, IgnoresABranchIndexOutsideTheShell) {
    const auto router = startAtHome();
    QSignalSpy pages(router.get(), &Router::pagesChanged);
    // The shell has four branches, so 3 is the last valid index; 4 and -1 lie just outside on
    // either side.
    router->goBranch(4);
    router->goBranch(-1);
    EXPECT_EQ(router->currentBranch(), 0);
    EXPECT_EQ(pages.count(), 0);
}

TEST(Router, GoingAwayEndsTheWaitingPushesWithoutAResult) {
    auto router = startAtHome();
    QCoro::Task<QVariant> player = router->push("/player");
    QCoro::Task<QVariant> auth = router->push("/auth");
    // Destroying the router has to complete both tasks, or the waits below would have nothing to
    // end them.
    router.reset();

    EXPECT_FALSE(async::runUntilDone(std::move(player), 1s).isValid());
    EXPECT_FALSE(async::runUntilDone(std::move(auth), 1s).isValid());
}

} // namespace
