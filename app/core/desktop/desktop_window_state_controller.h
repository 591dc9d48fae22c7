#pragma once

#include "app/core/desktop/desktop_window_state_store.h"

#include <QObject>
#include <QTimer>
#include <chrono>
#include <optional>
#include <qcoro/qcorotask.h>

namespace varnette::app {

class WindowManagerPlugin;

// Keeps the saved window state in step with the main window: a move or resize is saved once
// the window has rested for 400 ms, maximising and unmaximising at once (the normal frame
// survives a maximised spell), and the close button saves at once. A minimised window saves
// nothing.
class DesktopWindowStateController : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds saveDelay{400};

    DesktopWindowStateController(DesktopWindowStateStore store, WindowManagerPlugin& window,
                                 QObject* parent = nullptr);
    ~DesktopWindowStateController() override;

    // Starts and stops following the window's events; detach also drops a pending save.
    void attach();
    void detach();

    // Drops the pending save and saves the window as it is now.
    QCoro::Task<void> saveNow();

    bool hasPendingSave() const { return m_pendingSave.isActive(); }

    void onWindowMove();
    void onWindowResize();
    void onWindowMaximize();
    void onWindowUnmaximize();
    void onWindowClose();

private:
    void scheduleSave();
    QCoro::Task<void> saveWindow(std::optional<bool> isMaximizedOverride);
    QCoro::Task<void> saveMaximizedState(bool isMaximized);

    DesktopWindowStateStore m_store;
    WindowManagerPlugin& m_window;
    QTimer m_pendingSave;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace varnette::app
