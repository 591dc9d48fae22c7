/*
 * Gives QML tests a live router by creating one on the default route and lending its raw pointer
 * to the shared bridge for the fixture's lifetime. The extras it hands to QML are C++ values
 * wrapped in a QVariant, with fixed ids and the title chosen by the test.
 */
#include "tests/qml/router/app_router_fixture.h"

#include "app/feature/comment/domain/comment_target.h"
#include "app/feature/player/domain/playable_item.h"
#include "app/router/app_router_bridge.h"
#include "app/router/router_provider.h"

#include <QCoreApplication>
#include <QQmlEngine>

namespace varnette::app::testing {

AppRouterFixture::AppRouterFixture(QObject* parent)
    : QObject(parent)
    , m_router(createAppRouter(kPlatformDefaultRoute)) {
    AppRouterBridge::instance().setRouter(m_router.get());
}

AppRouterFixture::~AppRouterFixture() {
    // The body runs before m_router is destroyed, so the bridge drops its pointer while the router
    // still exists.
    AppRouterBridge::instance().setRouter(nullptr);
}

QVariant AppRouterFixture::playableItem(const QString& title) const {
    PlayableItem item;
    item.bvid = QStringLiteral("BV1xx411c7mD");
    item.cid = 42;
    item.title = title;
    return QVariant::fromValue(item);
}

QVariant AppRouterFixture::commentTarget(const QString& title) const {
    return QVariant::fromValue(
        CommentTarget::video(170001, QStringLiteral("BV1xx411c7mD"), title, QString()));
}

} // namespace varnette::app::testing

namespace {

void registerAppRouterFixture() {
    qmlRegisterType<varnette::app::testing::AppRouterFixture>("VarnetteTest.Routes", 1, 0,
                                                              "AppRouterFixture");
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerAppRouterFixture)
