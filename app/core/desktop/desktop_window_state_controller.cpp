/*
 * Follows the main window's events and writes its state to the store. Moves and resizes restart
 * one shared timer, whose end saves the window as it then is; maximising, unmaximising and closing
 * write without that delay. Saves go through `saveWindow`, which asks the window for its frame, or
 * `saveMaximizedState`, which changes only the flag of the stored state.
 */
#include "app/core/desktop/desktop_window_state_controller.h"

#include "app/core/host_plugins/window_manager_plugin.h"
#include "platform/async/spawn.h"

#include <algorithm>

namespace varnette::app {

DesktopWindowStateController::DesktopWindowStateController(DesktopWindowStateStore store,
                                                           WindowManagerPlugin& window,
                                                           QObject* parent)
    : QObject(parent)
    , m_store(std::move(store))
    , m_window(window) {
    m_pendingSave.setSingleShot(true);
    m_pendingSave.setInterval(saveDelay);
    // A coarse timer may fire up to 5 % early; the rest is at least the whole delay.
    m_pendingSave.setTimerType(Qt::PreciseTimer);
    connect(&m_pendingSave, &QTimer::timeout, this, [this] {
        async::spawn(saveWindow(std::nullopt), QStringLiteral("saving the window state"));
    });
}

DesktopWindowStateController::~DesktopWindowStateController() {
    detach();
}

void DesktopWindowStateController::attach() {
    if (!m_connections.isEmpty()) {
        return;
    }
    m_connections = {
        connect(&m_window, &WindowManagerPlugin::moved, this, [this] { onWindowMove(); }),
        connect(&m_window, &WindowManagerPlugin::resized, this, [this] { onWindowResize(); }),
        connect(&m_window, &WindowManagerPlugin::maximized, this, [this] { onWindowMaximize(); }),
        connect(&m_window, &WindowManagerPlugin::unmaximized, this,
                [this] { onWindowUnmaximize(); }),
        connect(&m_window, &WindowManagerPlugin::closeRequested, this, [this] { onWindowClose(); }),
    };
}

void DesktopWindowStateController::detach() {
    // Stopped here as well, because the timer's own connection is not in `m_connections` and would
    // still save after the detach.
    m_pendingSave.stop();
    for (const auto& connection : std::as_const(m_connections)) {
        disconnect(connection);
    }
    m_connections.clear();
}

QCoro::Task<void> DesktopWindowStateController::saveNow() {
    m_pendingSave.stop();
    co_await saveWindow(std::nullopt);
}

void DesktopWindowStateController::onWindowMove() {
    scheduleSave();
}

void DesktopWindowStateController::onWindowResize() {
    scheduleSave();
}

void DesktopWindowStateController::onWindowMaximize() {
    async::spawn(saveMaximizedState(true), QStringLiteral("saving the maximised window state"));
}

void DesktopWindowStateController::onWindowUnmaximize() {
    async::spawn(saveMaximizedState(false), QStringLiteral("saving the unmaximised window state"));
    // The flag is saved above with the old stored frame; this later save picks up the frame the
    // window has settled into.
    scheduleSave();
}

void DesktopWindowStateController::onWindowClose() {
    m_pendingSave.stop();
    async::spawn(saveWindow(std::nullopt), QStringLiteral("saving the window state at close"));
}

void DesktopWindowStateController::scheduleSave() {
    // Starting a running timer begins its delay anew: moves at 0, 200 and 350 ms lead to one save
    // at 750 ms.
    m_pendingSave.start();
}

QCoro::Task<void>
DesktopWindowStateController::saveWindow(std::optional<bool> isMaximizedOverride) {
    // Returning early keeps the last stored state, so the next start does not depend on a
    // minimised window's frame.
    if (m_window.isMinimized()) {
        co_return;
    }
    const bool maximized = isMaximizedOverride.value_or(m_window.isMaximized());
    if (maximized) {
        // The maximised frame is not worth keeping: the normal one saved before stays.
        std::optional<DesktopWindowState> stored = m_store.read();
        // A stored 1200 by 800 frame stays and only its flag turns true. With nothing stored
        // nothing is written, as the normal frame is not known.
        if (stored) {
            stored->isMaximized = true;
            co_await m_store.write(*stored);
        }
        co_return;
    }
    // Raised to the minimum as in `fromJson`, so a state reads back with the size it was written
    // with.
    const QSizeF size = m_window.size();
    co_await m_store.write(
        DesktopWindowState{m_window.position(),
                           QSizeF(std::max(size.width(), kDesktopWindowMinimumSize.width()),
                                  std::max(size.height(), kDesktopWindowMinimumSize.height())),
                           false});
}

QCoro::Task<void> DesktopWindowStateController::saveMaximizedState(bool isMaximized) {
    // The stored frame is reused because a window just maximised reports its maximised size. With
    // nothing stored, `saveWindow` decides: true writes nothing, false writes the current frame,
    // unless the window is minimised.
    std::optional<DesktopWindowState> stored = m_store.read();
    if (!stored) {
        co_await saveWindow(isMaximized);
        co_return;
    }
    stored->isMaximized = isMaximized;
    co_await m_store.write(*stored);
}

} // namespace varnette::app
