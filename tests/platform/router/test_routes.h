#pragma once

#include "platform/router/route.h"
#include "platform/router/route_match.h"
#include "tests/support/qt_printers.h"

#include <QList>
#include <QStringList>
#include <ostream>

namespace varnette::router {

inline void PrintTo(const RouteMatch& match, std::ostream* out) {
    *out << match.toString().toStdString();
}

} // namespace varnette::router

namespace varnette::router::testing {

// Two root pages and a shell of four tabs:
//   root:     /auth, /player (slides up 450 ms, down 400 ms)
//   branch 0: /home, with children player, item/:itemId, fullscreen (on the root navigator)
//   branch 1: /profile, with children favorites/:collectionId (child songs/:songId), player
//   branch 2: /search
//   branch 3: /settings, with children theme, player
RouteTable tabbedTable();

// Two pages and no shell.
RouteTable flatTable();

QStringList routeIds(const QList<RouteMatch>& pages);
QStringList pageKeys(const QList<RouteMatch>& pages);

} // namespace varnette::router::testing
