#include "app/my_app.h"

#include "app/core/cache/cached_image_provider.h"
#include "app/core/storage/local_store.h"
#include "app/core/theme/theme_bridge.h"
#include "app/feature/player/logic/player_quit_shutdown.h"
#include "app/feature/player/ui/player_bridge.h"
#include "app/router/app_router_bridge.h"
#include "app/router/router_provider.h"
#include "platform/async/spawn.h"

#include <QCoreApplication>
#include <QUrl>
#include <stdexcept>

namespace varnette::app {

MyApp& MyApp::instance() {
    static MyApp app;
    return app;
}

void MyApp::start(std::unique_ptr<state::ProviderContainer> container) {
    if (m_engine) {
        return;
    }
    m_container = std::move(container);
    // Everything of the run goes before the application object does: a static MyApp would
    // otherwise destroy the engine after Qt has shut down.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                     QCoreApplication::instance(), [this] { stop(); });
    // One router serves the whole run: followed here, so it is never disposed for want of
    // followers.
    m_routerSubscription = m_container->watch(routerProvider, [this] { showRouter(); });
    showRouter();
    // The theme follows the chosen mode and variant, and the system appearance, for the run.
    ThemeBridge::instance().follow(*m_container);
    // The player screens bind to the bridge, which follows the controller for the run.
    PlayerBridge::instance().follow(*m_container);
    m_engine = std::make_unique<QQmlApplicationEngine>();
    // Qt 6.4 has no loadFromModule: our module lives in the resources under its URI.
    m_engine->addImportPath(QStringLiteral("qrc:/"));
    // Network images of every screen load through the image cache.
    CachedImageProvider::install(m_engine.get());
    m_engine->load(QUrl(QStringLiteral("qrc:/Varnette/qml/Main.qml")));
    if (m_engine->rootObjects().isEmpty()) {
        throw std::runtime_error("the main window could not be loaded");
    }
}

void MyApp::showRouter() {
    AppRouterBridge::instance().setRouter(&m_container->read(routerProvider));
}

void MyApp::stop() {
    m_engine.reset();
    PlayerBridge::instance().unfollow();
    if (m_container) {
        // The player stops and saves its queue while the store and its providers are open.
        shutdownPlayerAtQuit(*m_container);
        m_container->dispose();
        m_container.reset();
        // The boxes close synchronously: the task has finished when it returns.
        async::spawn(closeLocalStore(), QStringLiteral("closing the local store"));
    }
}

} // namespace varnette::app
