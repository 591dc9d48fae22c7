#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <qcoro/qcorotask.h>

namespace varnette::app {

class TrayPlugin;
class WindowManagerPlugin;

// The tray icon and its menu, and what the window's close button does: it hides the window to
// the tray while a tray is there to bring it back; without one the close button quits in
// order, so the application cannot be left running out of reach. "退出" runs the exit action
// (the orderly shutdown) once, then removes the icon and closes the window for good.
class DesktopTrayController : public QObject {
    Q_OBJECT
public:
    using ExitAction = std::function<QCoro::Task<void>()>;

    static inline const QString showWindowKey = QStringLiteral("show_window");
    static inline const QString exitAppKey = QStringLiteral("exit_app");
    static inline const QString iconResource =
        QStringLiteral(":/Varnette/assets/icons/tray_icon.png");

    DesktopTrayController(TrayPlugin& tray, WindowManagerPlugin& window, ExitAction exitAction,
                          QObject* parent = nullptr);
    ~DesktopTrayController() override;

    // Prevents closing and follows the window and the tray.
    void attach();
    // Sets the icon, the tooltip and the menu. Throws when the icon cannot be set.
    void showIcon();
    void detach();

    void onWindowClose();
    // Shows the window, restores it when minimised, and gives it the focus.
    void showWindow();
    // The menu's exit; a second call while the first runs does nothing.
    QCoro::Task<void> exitApp();

    bool isExiting() const { return m_exiting; }

private:
    void onMenuEntryChosen(const QString& key);

    TrayPlugin& m_tray;
    WindowManagerPlugin& m_window;
    ExitAction m_exitAction;
    bool m_exiting = false;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace varnette::app
