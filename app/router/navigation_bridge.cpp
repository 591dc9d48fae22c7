/*
 * Passes QML's player-page calls to the shared PlayerNavigation, which holds both flags; the
 * bridge stores no copy. An open runs from the variant's type check through the router lookup to a
 * spawned task. Visibility changes come back as a relayed signal, while the layout change is
 * announced by the bridge itself.
 */
#include "app/router/navigation_bridge.h"

#include "app/router/app_router_bridge.h"
#include "app/router/player_navigation.h"
#include "app/router/route_extras.h"
#include "platform/async/spawn.h"

#include <QLoggingCategory>
#include <QQmlEngine>

namespace varnette::app {

namespace {

Q_LOGGING_CATEGORY(lcNavigation, "varnette.router.app")

bool isNoItem(const QVariant& item) {
    // QML's undefined arrives as an invalid variant, null as a valid one holding nullptr.
    return !item.isValid() || item.isNull();
}

} // namespace

NavigationBridge& NavigationBridge::instance() {
    // Never destroyed, like the player navigation it stands for.
    static NavigationBridge* const bridge =
        new NavigationBridge(playerNavigation(), AppRouterBridge::instance());
    return *bridge;
}

NavigationBridge* NavigationBridge::create(QQmlEngine*, QJSEngine*) {
    NavigationBridge* bridge = &instance();
    // Without this the engine would own what its factory returns and delete the shared instance.
    QQmlEngine::setObjectOwnership(bridge, QQmlEngine::CppOwnership);
    return bridge;
}

NavigationBridge::NavigationBridge(PlayerNavigation& navigation, AppRouterBridge& routes,
                                   QObject* parent)
    : QObject(parent)
    , m_navigation(navigation)
    , m_routes(routes) {
    // The source signal's bool is dropped; QML reads the property again.
    connect(&m_navigation, &PlayerNavigation::playerPageVisibleChanged, this,
            &NavigationBridge::playerPageVisibleChanged);
}

bool NavigationBridge::playerPageVisible() const {
    return m_navigation.playerPageVisible();
}

bool NavigationBridge::narrowLayout() const {
    return m_navigation.narrowLayout();
}

void NavigationBridge::setNarrowLayout(bool narrow) {
    // PlayerNavigation has no signal for the layout, so a change made there directly would not
    // reach QML bindings.
    if (narrow == m_navigation.narrowLayout()) {
        return;
    }
    m_navigation.setNarrowLayout(narrow);
    Q_EMIT narrowLayoutChanged();
}

void NavigationBridge::openPlayerPage(const QVariant& item) {
    std::optional<PlayableItem> playable = playerRouteItem(item);
    // An empty result alone is ambiguous: a string stops here, null goes on as an open without an
    // item.
    if (!playable && !isNoItem(item)) {
        qCWarning(lcNavigation) << "openPlayerPage: not a playable item:" << item;
        return;
    }
    router::Router* router = m_routes.router();
    if (!router) {
        qCWarning(lcNavigation) << "openPlayerPage without a router";
        return;
    }
    // The task ends only when the page is popped, so it is spawned and QML's call returns at once.
    async::spawn(m_navigation.openPlayerPage(router, std::move(playable)),
                 QStringLiteral("opening the player page"));
}

void NavigationBridge::markPlayerPageVisible() {
    m_navigation.markPlayerPageVisible();
}

void NavigationBridge::markPlayerPageHidden() {
    m_navigation.markPlayerPageHidden();
}

} // namespace varnette::app
