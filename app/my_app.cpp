#include "app/my_app.h"

#include "app/common/app_logger.h"
#include "app/common/screen_container.h"
#include "app/core/cache/cached_image_provider.h"
#include "app/core/host_plugins/plugin_names.h"
#include "app/core/host_plugins/plugin_registry_provider.h"
#include "app/core/host_plugins/window_manager_plugin.h"
#include "app/core/theme/theme_bridge.h"
#include "app/feature/player/logic/player_lyrics_controller_provider.h"
#include "app/feature/player/ui/player_bridge.h"
#include "app/router/app_router_bridge.h"
#include "app/router/router_provider.h"
#include "app/scene_graph_memory.h"
#include "platform/async/spawn.h"

#include <QCoro/QCoroSignal>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFont>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <functional>
#include <stdexcept>

namespace varnette::app {

MyApp& MyApp::instance() {
    static MyApp app;
    return app;
}

namespace {

// Qt's event loop has ended when the application quits: the shutdown's awaits run in a local
// loop, for a bounded time so a stuck step cannot keep the process alive.
constexpr std::chrono::milliseconds quitShutdownLimit{5000};
constexpr std::chrono::milliseconds firstFrameLimit{1000};

void runEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || clock.elapsed() >= limit.count()) {
            loop.quit();
        }
    });
    if (!done()) {
        poll.start();
        loop.exec();
    }
}

} // namespace

void MyApp::start(std::unique_ptr<state::ProviderContainer> container,
                  std::unique_ptr<DesktopAppLifecycle> lifecycle) {
    if (m_engine) {
        return;
    }
    m_container = std::move(container);
    m_lifecycle = std::move(lifecycle);
    if (m_lifecycle) {
        // The screens read the container's providers: they go before it is disposed.
        QObject::connect(m_lifecycle.get(), &DesktopAppLifecycle::aboutToDisposeProviders,
                         m_lifecycle.get(), [this] {
                             PlayerBridge::instance().unfollow();
                             ScreenContainer::set(nullptr);
                             if (m_engine) {
                                 m_engine.release()->deleteLater();
                             }
                         });
    }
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
    // Every text and control of the screens takes the theme's family unless it names another.
    QFont font = QGuiApplication::font();
    font.setFamily(ThemeBridge::instance().fontFamily());
    QGuiApplication::setFont(font);
    useLeanSceneGraph();
    // Pages built by QML (the search page's bridge) attach to the run's container.
    ScreenContainer::set(m_container.get());
    m_engine = std::make_unique<QQmlApplicationEngine>();
    // Qt 6.4 has no loadFromModule: our module lives in the resources under its URI.
    m_engine->addImportPath(QStringLiteral("qrc:/"));
    // Network images of every screen load through the image cache.
    CachedImageProvider::install(m_engine.get());
    m_engine->load(QUrl(QStringLiteral("qrc:/Varnette/qml/Main.qml")));
    if (m_engine->rootObjects().isEmpty()) {
        throw std::runtime_error("the main window could not be loaded");
    }
    // The host's window manager shows, places and closes the window from here on.
    auto* window = qobject_cast<QQuickWindow*>(m_engine->rootObjects().constFirst());
    m_window = window;
    auto* windowManager = m_container->read(pluginRegistryProvider)
                              ->find<WindowManagerPlugin>(plugin_names::windowManager);
    if (window && windowManager) {
        windowManager->attachWindow(window);
    }
}

QCoro::Task<void> MyApp::waitForFirstFrame() {
    if (!m_window) {
        co_return;
    }
    // The frame comes from the render thread; the timer hands it to this one. A window that
    // gets no frame (minimised at once, never exposed) still gets its shell after a while.
    QTimer handOver;
    handOver.setSingleShot(true);
    handOver.start(firstFrameLimit);
    const QMetaObject::Connection frames = QObject::connect(
        m_window.data(), &QQuickWindow::frameSwapped, &handOver, [&handOver] { handOver.start(0); },
        Qt::QueuedConnection);
    co_await qCoro(&handOver, &QTimer::timeout);
    QObject::disconnect(frames);
}

void MyApp::showShell() {
    if (!m_engine || m_shellShown) {
        return;
    }
    m_shellShown = true;
    // The player screens bind to the bridge, which follows the controller for the run.
    PlayerBridge::instance().follow(*m_container);
    // The lyrics follow the player for the whole run, from before the saved item is restored,
    // also while no lyric view is on screen.
    m_lyricsSubscription = m_container->listen(
        playerLyricsControllerProvider,
        [](const std::optional<PlayerLyricsState>&, const PlayerLyricsState&) {});
    if (m_window) {
        m_window->setProperty("shellShown", true);
    }
}

void MyApp::showRouter() {
    AppRouterBridge::instance().setRouter(&m_container->read(routerProvider));
}

void MyApp::stop() {
    // A quit that came some other way than the lifecycle's exit (the session manager, a
    // failed start after the lifecycle stood) still saves the queue and closes the store.
    if (m_lifecycle && !m_lifecycle->hasShutDown()) {
        if (!m_lifecycle->isShuttingDown()) {
            async::spawn(m_lifecycle->shutdown(), QStringLiteral("shutdown at quit"));
        }
        runEventsUntil([this] { return m_lifecycle->hasShutDown(); }, quitShutdownLimit);
        if (!m_lifecycle->hasShutDown()) {
            AppLogger(QStringLiteral("MyApp"))
                .w(QStringLiteral("The shutdown at quit did not finish in %1 ms")
                       .arg(quitShutdownLimit.count()));
        }
    }
    m_engine.reset();
    m_lyricsSubscription = {};
    PlayerBridge::instance().unfollow();
    ScreenContainer::set(nullptr);
    m_lifecycle.reset();
    m_container.reset();
}

} // namespace varnette::app
