/*
 * Brings the desktop side of the program up and takes it down again. `initialize` builds the
 * object, then attaches the tray, the saved window state and the media session, and hands over
 * ownership. Quitting through `exitApp` goes by way of the tray controller, which calls back into
 * `shutdown` and removes the icon and the window once that has finished. The shutdown steps share
 * the container and the members they empty, and they run one after another in a fixed order,
 * because the early ones still need what the later ones dispose or close.
 */
#include "app/core/desktop/desktop_app_lifecycle.h"

#include "app/common/app_logger.h"
#include "app/core/desktop/desktop_window_placement.h"
#include "app/core/host_plugins/media_session_plugin.h"
#include "app/core/host_plugins/plugin_names.h"
#include "app/core/host_plugins/plugin_registry_provider.h"
#include "app/core/host_plugins/screen_info_plugin.h"
#include "app/core/host_plugins/tray_plugin.h"
#include "app/core/host_plugins/window_manager_plugin.h"
#include "app/core/settings/app_settings_store_provider.h"
#include "app/core/storage/local_store.h"
#include "app/feature/player/logic/player_controller_provider.h"
#include "platform/async/spawn.h"

#include <QColor>
#include <QRectF>
#include <chrono>
#include <qcoro/qcorotimer.h>

namespace varnette::app {

namespace {

// The provider's pointer is dereferenced unchecked, so the registry has to be in place before a
// lifecycle is built.
plugins::PluginRegistry& registryOf(state::ProviderContainer& container) {
    return *container.read(pluginRegistryProvider);
}

const AppLogger& shutdownLogger() {
    static const AppLogger logger(QStringLiteral("DesktopAppLifecycle"));
    return logger;
}

} // namespace

// The window manager is fetched with `require` and kept as a reference for the whole life of the
// object; plug-ins the desktop can do without are looked up with `find` and tested for null.
DesktopAppLifecycle::DesktopAppLifecycle(state::ProviderContainer& container)
    : m_container(container)
    , m_window(registryOf(container).require<WindowManagerPlugin>(plugin_names::windowManager)) {}

DesktopAppLifecycle::~DesktopAppLifecycle() = default;

QCoro::Task<std::unique_ptr<DesktopAppLifecycle>>
DesktopAppLifecycle::initialize(state::ProviderContainer& container) {
    // Qt's window system is ready once the application object exists; nothing to wait for.
    std::unique_ptr<DesktopAppLifecycle> lifecycle(new DesktopAppLifecycle(container));
    // The tray goes first because attaching it prevents the native close, and the next step is the
    // one that asks for the window to be shown.
    lifecycle->attachTray();
    lifecycle->attachWindowState();
    lifecycle->followMediaSession();
    co_return lifecycle;
}

void DesktopAppLifecycle::attachTray() {
    auto& tray = registryOf(m_container).require<TrayPlugin>(plugin_names::tray);
    // The exit action hands back the shutdown's task, so the tray controller can wait for it
    // before removing anything. Capturing `this` holds because the lifecycle owns the controller.
    m_tray = std::make_unique<DesktopTrayController>(tray, m_window, [this] { return shutdown(); });
    m_tray->attach();
}

void DesktopAppLifecycle::showTrayIcon() {
    if (m_tray) {
        m_tray->showIcon();
    }
}

void DesktopAppLifecycle::attachWindowState() {
    DesktopWindowStateStore store(m_container.read(appSettingsStoreProvider));
    // Read before the store is moved into the controller below.
    const std::optional<DesktopWindowState> saved = store.read();
    m_windowState = std::make_unique<DesktopWindowStateController>(std::move(store), m_window);
    showWindowWhenReady(saved);
    m_windowState->attach();
}

void DesktopAppLifecycle::followMediaSession() {
    // A registry without a media session is a normal case: nothing is connected and quitting works
    // by the other ways.
    auto* session = registryOf(m_container).find<MediaSessionPlugin>(plugin_names::mediaSession);
    if (!session) {
        return;
    }
    connect(session, &MediaSessionPlugin::raiseRequested, this, [this] {
        if (m_tray) {
            m_tray->showWindow();
        }
    });
    connect(session, &MediaSessionPlugin::quitRequested, this,
            [this] { async::spawn(exitApp(), QStringLiteral("quitting for the media session")); });
}

void DesktopAppLifecycle::showWindowWhenReady(std::optional<DesktopWindowState> saved) {
    // A frame saved on a screen that is gone now (a monitor unplugged) would open out of
    // reach: such a window opens centred, and the saved value stays as it was.
    bool placeSaved = saved.has_value();
    if (saved) {
        const auto* screens =
            registryOf(m_container).find<ScreenInfoPlugin>(plugin_names::screenInfo);
        // With one screen spanning 0 to 1920, a saved frame at x 2500 and 1200 wide misses it:
        // `placeSaved` turns false, yet the 1200 is still used as the width below. Without the
        // screen plug-in the saved position is taken as it is.
        if (screens &&
            !frameMeetsAvailableArea(QRectF(saved->position, saved->size), screens->screens())) {
            placeSaved = false;
        }
    }
    WindowShowOptions options;
    options.size = saved ? saved->size : kDesktopWindowMinimumSize;
    options.center = !placeSaved;
    options.minimumSize = kDesktopWindowMinimumSize;
    options.backgroundColor = QColor(0, 0, 0, 0);
    options.skipTaskbar = false;
    // The shell's top bars carry the window buttons and move the window.
    options.titleBarHidden = true;
    // The state is captured by value, since the callback may run after this function has returned.
    // The position is set before the window is shown, so it does not appear in one place and jump
    // to another.
    m_window.waitUntilReadyToShow(options, [this, saved, placeSaved] {
        if (placeSaved) {
            m_window.setPosition(saved->position);
        }
        m_window.show();
        if (saved && saved->isMaximized) {
            m_window.maximize();
        }
        m_window.focus();
    });
}

QCoro::Task<void> DesktopAppLifecycle::exitApp() {
    if (m_tray) {
        co_await m_tray->exitApp();
    } else {
        co_await shutdown();
    }
}

void DesktopAppLifecycle::attachHotkeyController(std::shared_ptr<DesktopHotkeyHandle> controller) {
    m_hotkeys = std::move(controller);
}

QCoro::Task<void>
DesktopAppLifecycle::detachHotkeyController(std::shared_ptr<DesktopHotkeyHandle> controller) {
    // Compared by identity: a late call for a controller that has since been replaced must not let
    // go of the new one's keys.
    if (!controller || controller != m_hotkeys) {
        co_return;
    }
    // Forgotten before the wait, so a shutdown that begins meanwhile finds nothing to detach a
    // second time. The by-value parameter keeps the controller alive until its detach is done.
    m_hotkeys.reset();
    co_await controller->detach();
}

QCoro::Task<void> DesktopAppLifecycle::shutdown() {
    // A second caller returns at once and does not wait for the first run; `hasShutDown` tells
    // when that one is through.
    if (m_shuttingDown) {
        co_return;
    }
    // Set before the first suspension, because another quit request can come in while a step is
    // waiting.
    m_shuttingDown = true;
    // The player comes from the container and saves to the local store, so it must finish before
    // both go; the store closes last.
    co_await tryShutdownPlayer();
    co_await tryDetachHotkeys();
    co_await trySaveAndDetachWindowState();
    co_await tryDisposeProviders();
    co_await tryCloseLocalStore();
    m_hasShutDown = true;
}

// Each step's failure is logged and passed over: the steps after it must run all the same,
// above all the closing of the store.
QCoro::Task<void> DesktopAppLifecycle::tryShutdownPlayer() {
    // The wait is inside the block too: if it throws, the player's shutdown is skipped and the
    // later steps still follow.
    try {
        // The player reads the queue's box, which a quit early in the start finds opening.
        co_await waitForLocalStore();
        co_await m_container.read(playerControllerProvider).shutdown();
    } catch (...) {
        shutdownLogger().w(QStringLiteral("The final save of the queue and position failed"),
                           std::current_exception());
    }
}

QCoro::Task<void> DesktopAppLifecycle::tryDetachHotkeys() {
    // Taking the handle out first makes a `detachHotkeyController` call during the wait return
    // early, as it no longer matches the held one.
    std::shared_ptr<DesktopHotkeyHandle> hotkeys = std::move(m_hotkeys);
    m_hotkeys.reset();
    if (!hotkeys) {
        co_return;
    }
    try {
        co_await hotkeys->detach();
    } catch (...) {
        shutdownLogger().w(QStringLiteral("Detaching the hot keys failed"),
                           std::current_exception());
    }
}

QCoro::Task<void> DesktopAppLifecycle::trySaveAndDetachWindowState() {
    // From here `windowStateController` returns null. The local owner destroys the controller on
    // leaving, and its destructor detaches it even when the save throws.
    std::unique_ptr<DesktopWindowStateController> windowState = std::move(m_windowState);
    if (!windowState) {
        co_return;
    }
    try {
        co_await windowState->saveNow();
        windowState->detach();
    } catch (...) {
        shutdownLogger().w(QStringLiteral("The final save of the window state failed"),
                           std::current_exception());
    }
}

QCoro::Task<void> DesktopAppLifecycle::tryDisposeProviders() {
    Q_EMIT aboutToDisposeProviders();
    // Even a zero delay suspends and returns to the event loop, which is when objects given to
    // `deleteLater` by the signal's receivers are deleted.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    try {
        m_container.dispose();
    } catch (...) {
        shutdownLogger().w(QStringLiteral("Disposing the providers failed"),
                           std::current_exception());
    }
}

QCoro::Task<void> DesktopAppLifecycle::tryCloseLocalStore() {
    try {
        co_await closeLocalStore();
    } catch (...) {
        shutdownLogger().w(QStringLiteral("Closing the local store failed"),
                           std::current_exception());
    }
}

} // namespace varnette::app
