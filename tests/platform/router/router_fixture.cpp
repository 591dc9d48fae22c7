/*
 * Builds the router and its QML wrapper for QML tests, and registers the fixture type when the
 * application object is constructed.
 */
#include "tests/platform/router/router_fixture.h"

#include "tests/platform/router/test_routes.h"

#include <QCoreApplication>
#include <QQmlEngine>

namespace varnette::router::testing {

// The router has to be declared before the wrapper, which is constructed from it.
RouterFixture::RouterFixture(QObject* parent)
    : QObject(parent)
    , m_router(tabbedTable(), QStringLiteral("/home"))
    , m_qmlRouter(m_router) {}

} // namespace varnette::router::testing

namespace {

void registerRouterFixture() {
    qmlRegisterType<varnette::router::testing::RouterFixture>("VarnetteTest.Router", 1, 0,
                                                              "RouterFixture");
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerRouterFixture)
