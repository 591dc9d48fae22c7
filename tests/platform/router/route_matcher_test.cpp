/*
 * Matches locations against the tabbed test table and compares the chain of matches that comes
 * back, ordered from the outermost route to the page itself. The tests look first at the page at
 * the end of the chain, then at the single match an unknown location gives, at the ancestors, and
 * at transitions. The last test builds matchers from broken tables, where the constructor itself
 * has to throw.
 */
#include "platform/router/route_matcher.h"
#include "platform/router/route_table_error.h"
#include "tests/platform/router/test_routes.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace varnette::router;
using namespace varnette::router::testing;

namespace {

// The chain lists route ids from the outermost ancestor to the page. The other fields describe the
// last match alone.
struct MatchCase {
    QString location;
    QStringList chain;
    QString path;
    QString pattern;
    int navigator;
    Parameters pathParameters;
    Parameters queryParameters;
};

TEST(RouteMatcher, MatchesTheTableOfLocations) {
    const RouteMatcher matcher(tabbedTable());
    // A trailing slash is dropped from the path, and percent escapes stay in the path but are
    // decoded in the parameters. A plus is a space in the query only: "q=a+b%26c" gives "a b&c",
    // while the path segment "a+b" keeps its plus. A key without a value maps to an empty string,
    // and of "x=1&x=2" the last one wins.
    const std::vector<MatchCase> cases = {
        {"/home", {"home"}, "/home", "/home", 0, {}, {}},
        {"/home/", {"home"}, "/home", "/home", 0, {}, {}},
        {"/home/player", {"home", "homePlayer"}, "/home/player", "/home/player", 0, {}, {}},
        {"/settings/player",
         {"settings", "settingsPlayer"},
         "/settings/player",
         "/settings/player",
         3,
         {},
         {}},
        {"/profile/favorites/liked",
         {"profile", "favorites"},
         "/profile/favorites/liked",
         "/profile/favorites/:collectionId",
         1,
         {{"collectionId", "liked"}},
         {}},
        {"/profile/favorites/%E6%AD%8C%20list/songs/a+b",
         {"profile", "favorites", "song"},
         "/profile/favorites/%E6%AD%8C%20list/songs/a+b",
         "/profile/favorites/:collectionId/songs/:songId",
         1,
         {{"collectionId", "歌 list"}, {"songId", "a+b"}},
         {}},
        {"/search?from=/profile", {"search"}, "/search", "/search", 2, {}, {{"from", "/profile"}}},
        {"/search?q=a+b%26c&empty&x=1&x=2&%E9%94%AE=%E5%80%BC",
         {"search"},
         "/search",
         "/search",
         2,
         {},
         {{"q", "a b&c"}, {"empty", ""}, {"x", "2"}, {"键", "值"}}},
        {"/player", {"player"}, "/player", "/player", kRootNavigator, {}, {}},
        {"/home/fullscreen",
         {"home", "homeFullscreen"},
         "/home/fullscreen",
         "/home/fullscreen",
         kRootNavigator,
         {},
         {}},
    };
    for (const MatchCase& row : cases) {
        SCOPED_TRACE(row.location.toStdString());
        const QList<RouteMatch> chain = matcher.match(row.location);
        EXPECT_EQ(routeIds(chain), row.chain);
        const RouteMatch& page = chain.last();
        EXPECT_FALSE(page.noRoute);
        EXPECT_EQ(page.path, row.path);
        EXPECT_EQ(page.pattern, row.pattern);
        // The navigator is the index of the branch that declares the route. "/home/fullscreen" is
        // declared in branch 0 too, but its route is placed on the root navigator.
        EXPECT_EQ(page.navigator, row.navigator);
        EXPECT_EQ(page.pathParameters, row.pathParameters);
        EXPECT_EQ(page.queryParameters, row.queryParameters);
    }
}

TEST(RouteMatcher, AnUnknownLocationIsOneNoRoutePageOnTheRootNavigator) {
    const RouteMatcher matcher(tabbedTable());
    // Each location fails differently: "/profile/favorites" lacks its collection id,
    // "/home/player/more" has a segment too many, "/Home" differs in case, and no route is
    // declared for "/". The list holds C strings, so a QString is made for each turn.
    for (const QString location :
         {"/nope?x=1", "/profile/favorites", "/home/player/more", "/Home", "/"}) {
        SCOPED_TRACE(location.toStdString());
        const QList<RouteMatch> chain = matcher.match(location);
        // Has to stop the test on failure, because the lines below index the first match.
        ASSERT_EQ(chain.size(), 1);
        EXPECT_TRUE(chain[0].noRoute);
        EXPECT_EQ(chain[0].routeId, "");
        EXPECT_EQ(chain[0].navigator, kRootNavigator);
        EXPECT_EQ(chain[0].location, location);
    }
    // The location keeps the query as it was given, while the path is cut before it and the
    // parameters are still parsed.
    EXPECT_EQ(matcher.match("/nope?x=1")[0].path, "/nope");
    EXPECT_EQ(matcher.match("/nope?x=1")[0].queryParameters, (Parameters{{"x", "1"}}));
}

TEST(RouteMatcher, AncestorsGetTheirOwnPathAndParametersButNotTheQuery) {
    const RouteMatcher matcher(tabbedTable());
    // Three nested routes each take their part: "/profile", then "favorites/7", then "songs/9". An
    // ancestor's location ends at its own last segment, so only the page holds the query.
    const QList<RouteMatch> chain = matcher.match("/profile/favorites/7/songs/9?sort=new");
    ASSERT_EQ(chain.size(), 3);

    EXPECT_EQ(chain[0].location, "/profile");
    EXPECT_TRUE(chain[0].pathParameters.isEmpty());
    EXPECT_EQ(chain[1].location, "/profile/favorites/7");
    EXPECT_EQ(chain[1].pathParameters, (Parameters{{"collectionId", "7"}}));
    EXPECT_TRUE(chain[1].queryParameters.isEmpty());
    EXPECT_EQ(chain[2].location, "/profile/favorites/7/songs/9?sort=new");
    EXPECT_EQ(chain[2].queryParameters, (Parameters{{"sort", "new"}}));
}

TEST(RouteMatcher, PagesCarryTheirRoutesTransition) {
    const RouteMatcher matcher(tabbedTable());
    // The two durations are the ones tabbedTable() passes to slideFromBelow(); the offset, the
    // easings and the lack of a fade come from that transition itself.
    const PageTransition slide = matcher.match("/player").last().transition;

    EXPECT_EQ(slide.enterDuration, 450ms);
    EXPECT_EQ(slide.exitDuration, 400ms);
    EXPECT_EQ(slide.enterOffset, QPointF(0, 1));
    EXPECT_EQ(slide.enterEasing, QEasingCurve::OutCubic);
    EXPECT_EQ(slide.exitEasing, QEasingCurve::InCubic);
    EXPECT_FALSE(slide.fades);
    EXPECT_EQ(matcher.match("/home/player").last().transition, PageTransition::standard());
}

TEST(RouteMatcher, RefusesATableThatCannotWork) {
    struct BadTable {
        const char* what;
        RouteTable table;
        QString message;
    };
    // Each table breaks a single rule, so the message can be compared in full. In the last row
    // "/a" is a known page, but of a top-level route, which is not enough for a branch's initial
    // location.
    const std::vector<BadTable> cases = {
        {"repeated id",
         {{Route("a", "/a"), Route("a", "/b")}, {}},
         "the route id \"a\" is used twice"},
        {"empty id", {{Route("", "/a")}, {}}, "the route \"/a\" has no id"},
        {"relative top-level path",
         {{Route("a", "a")}, {}},
         "the route \"a\" needs an absolute path, not \"a\""},
        {"absolute child path",
         {{Route("a", "/a", {Route("b", "/b")})}, {}},
         "the route \"b\" needs a relative path, not \"/b\""},
        {"unnamed parameter",
         {{Route("a", "/a/:")}, {}},
         "the route \"a\" has a parameter without a name"},
        {"branch without routes", {{}, {ShellBranch({})}}, "the shell branch 0 has no routes"},
        {"initial location outside the branch",
         {{Route("a", "/a")}, {ShellBranch({Route("b", "/b")}, "/a")}},
         "the initial location \"/a\" of the shell branch 0 is not a page of that branch"},
    };
    for (const BadTable& row : cases) {
        SCOPED_TRACE(row.what);
        try {
            RouteMatcher matcher(row.table);
            // Reached only if the constructor accepts the table. The failure is recorded without
            // leaving the loop, so the remaining rows still run.
            ADD_FAILURE() << "expected an InvalidRouteTable";
        } catch (const InvalidRouteTable& error) {
            EXPECT_EQ(error.message(), row.message);
        }
    }
}

} // namespace
