/*
 * Pushes a root page through a QmlRouter and pops it again, comparing what the wrapper shows QML
 * with the state of the Router it wraps.
 */
#include "platform/router/qml_router.h"
#include "tests/platform/router/test_routes.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace varnette::router;
using namespace varnette::router::testing;

namespace {

TEST(QmlRouter, ShowsTheStacksAsListsOfRouteMatches) {
    Router router(tabbedTable(), QStringLiteral("/home"));
    QmlRouter qml(router);
    QSignalSpy pages(&qml, &QmlRouter::pagesChanged);
    QSignalSpy location(&qml, &QmlRouter::currentLocationChanged);

    qml.push(QStringLiteral("/player"), QVariant(3));

    ASSERT_EQ(qml.rootPages().size(), 1);
    const auto player = qml.rootPages().first().value<RouteMatch>();
    EXPECT_EQ(player.routeId, "player");
    EXPECT_EQ(player.extra, QVariant(3));
    const QVariantList branches = qml.branchPages();
    // Each shell branch has an entry, even one not visited yet, so an index here is the branch
    // index.
    ASSERT_EQ(branches.size(), 4);
    EXPECT_EQ(branches[0].toList().first().value<RouteMatch>().routeId, "home");
    EXPECT_TRUE(branches[1].toList().isEmpty());
    EXPECT_EQ(qml.currentLocation(), "/player");
    EXPECT_TRUE(qml.canPop());
    // Counted before the pop, so the single push accounts for both signals.
    EXPECT_EQ(pages.count(), 1);
    EXPECT_EQ(location.count(), 1);

    qml.pop();
    EXPECT_TRUE(qml.rootPages().isEmpty());
    EXPECT_EQ(qml.currentLocation(), "/home");
}

} // namespace
