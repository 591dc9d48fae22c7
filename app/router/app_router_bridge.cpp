/*
 * Stands between QML and the run's router through one process-wide object. setRouter swaps the
 * router and its QML wrapper together and relays the router's signals, so bindings follow
 * whichever router is current. Navigation calls pass through hasRouter first, while the property
 * getters fall back to neutral values without a warning.
 */
#include "app/router/app_router_bridge.h"

#include <QLoggingCategory>
#include <QQmlEngine>

namespace varnette::app {

namespace {

Q_LOGGING_CATEGORY(lcAppRouter, "varnette.router.app")

} // namespace

AppRouterBridge& AppRouterBridge::instance() {
    // Never destroyed: QML engines may still ask while the application shuts down.
    static AppRouterBridge* const bridge = new AppRouterBridge();
    return *bridge;
}

AppRouterBridge* AppRouterBridge::create(QQmlEngine*, QJSEngine*) {
    AppRouterBridge* bridge = &instance();
    // Without this the QML engine could take the instance for its own and delete it.
    QQmlEngine::setObjectOwnership(bridge, QQmlEngine::CppOwnership);
    return bridge;
}

void AppRouterBridge::setRouter(router::Router* router) {
    if (router == m_router) {
        return;
    }
    // Drops the old router's connections, the one to destroyed included: its later end would
    // otherwise reset the new router's wrapper.
    if (m_router) {
        disconnect(m_router, nullptr, this, nullptr);
    }
    m_router = router;
    m_qmlRouter = router ? std::make_unique<router::QmlRouter>(*router) : nullptr;
    if (router) {
        connect(router, &router::Router::currentLocationChanged, this,
                &AppRouterBridge::currentLocationChanged);
        connect(router, &router::Router::pagesChanged, this, &AppRouterBridge::pagesChanged);
        // The QmlRouter holds a reference to its router: it goes with it.
        connect(router, &QObject::destroyed, this, [this] {
            // m_router is already null here, because a QPointer is cleared before destroyed is
            // emitted. Bindings that read again get an empty location and no page to pop.
            m_qmlRouter.reset();
            Q_EMIT routerChanged();
            Q_EMIT currentLocationChanged();
            Q_EMIT pagesChanged();
        });
    }
    Q_EMIT routerChanged();
    Q_EMIT currentLocationChanged();
    Q_EMIT pagesChanged();
}

QString AppRouterBridge::currentLocation() const {
    return m_router ? m_router->currentLocation() : QString();
}

void AppRouterBridge::push(const QString& location, const QVariant& extra) {
    if (hasRouter("push")) {
        // Only push goes through the wrapper. It exists whenever m_router is set, so the one check
        // in hasRouter covers both.
        m_qmlRouter->push(location, extra);
    }
}

void AppRouterBridge::go(const QString& location, const QVariant& extra) {
    if (hasRouter("go")) {
        m_router->go(location, extra);
    }
}

void AppRouterBridge::pop(const QVariant& result) {
    if (hasRouter("pop")) {
        m_router->pop(result);
    }
}

void AppRouterBridge::goBranch(int index, bool initialLocation) {
    if (hasRouter("goBranch")) {
        m_router->goBranch(index, initialLocation);
    }
}

void AppRouterBridge::selectTab(int index) {
    if (hasRouter("selectTab")) {
        // With branch 1 shown, selectTab(1) passes true and returns to the tab root, while
        // selectTab(2) passes false and keeps that branch's stack.
        m_router->goBranch(index, index == m_router->currentBranch());
    }
}

int AppRouterBridge::currentBranch() const {
    return m_router ? m_router->currentBranch() : router::kRootNavigator;
}

bool AppRouterBridge::canPop() const {
    return m_router && m_router->canPop();
}

bool AppRouterBridge::hasRouter(const char* operation) const {
    if (!m_router) {
        qCWarning(lcAppRouter) << operation << "without a router";
        return false;
    }
    return true;
}

} // namespace varnette::app
