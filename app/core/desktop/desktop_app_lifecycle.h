#pragma once

#include "app/core/desktop/desktop_hotkey_handle.h"
#include "app/core/desktop/desktop_tray_controller.h"
#include "app/core/desktop/desktop_window_state.h"
#include "app/core/desktop/desktop_window_state_controller.h"
#include "platform/state/provider_container.h"

#include <QObject>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace varnette::app {

class WindowManagerPlugin;

// The desktop side of the run: prepares and shows the main window where it was left, keeps the
// tray and the saved window state, holds the global hot-key controller, and runs the one
// orderly shutdown. Every way of quitting (the tray's "退出", the close button without a
// tray, the media session's Quit, a quit signal to the process) goes through `exitApp`.
class DesktopAppLifecycle : public QObject {
    Q_OBJECT
public:
    ~DesktopAppLifecycle() override;

    // Attaches the tray's handling of the close button and the saved window state. The window
    // is shown once the application hands its window to the window manager.
    static QCoro::Task<std::unique_ptr<DesktopAppLifecycle>>
    initialize(state::ProviderContainer& container);
    // The tray's icon, tooltip and menu: set once the window has shown, since decoding the
    // icon and building the menu load image plug-ins and the widget style the first frame
    // needs not. Throws when the icon cannot be set.
    void showTrayIcon();

    // The orderly shutdown, once: the player stops and saves its queue, the hot keys are let
    // go, the window state is saved, the container is disposed and the local store closed.
    // Every step runs whatever became of the ones before it.
    QCoro::Task<void> shutdown();
    bool isShuttingDown() const { return m_shuttingDown; }
    bool hasShutDown() const { return m_hasShutDown; }

    // The shutdown, then the tray icon and the window go and the program ends.
    QCoro::Task<void> exitApp();

    void attachHotkeyController(std::shared_ptr<DesktopHotkeyHandle> controller);
    // Only while `controller` is the one held: forgets it and waits for its detach.
    QCoro::Task<void> detachHotkeyController(std::shared_ptr<DesktopHotkeyHandle> controller);

    DesktopTrayController* trayController() const { return m_tray.get(); }
    DesktopWindowStateController* windowStateController() const { return m_windowState.get(); }

Q_SIGNALS:
    // The container is about to be disposed: screens that read its providers go now. The
    // disposal waits one turn of the event loop, so they can be deleted later.
    void aboutToDisposeProviders();

private:
    explicit DesktopAppLifecycle(state::ProviderContainer& container);

    void attachTray();
    void attachWindowState();
    void followMediaSession();
    void showWindowWhenReady(std::optional<DesktopWindowState> saved);

    QCoro::Task<void> tryShutdownPlayer();
    QCoro::Task<void> tryDetachHotkeys();
    QCoro::Task<void> trySaveAndDetachWindowState();
    QCoro::Task<void> tryDisposeProviders();
    QCoro::Task<void> tryCloseLocalStore();

    state::ProviderContainer& m_container;
    WindowManagerPlugin& m_window;
    std::unique_ptr<DesktopTrayController> m_tray;
    std::unique_ptr<DesktopWindowStateController> m_windowState;
    std::shared_ptr<DesktopHotkeyHandle> m_hotkeys;
    bool m_shuttingDown = false;
    bool m_hasShutDown = false;
};

} // namespace varnette::app
