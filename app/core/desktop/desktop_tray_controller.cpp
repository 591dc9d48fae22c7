/*
 * Turns the window's close button, a click on the tray icon and the tray menu into showing, hiding
 * or quitting. `attach` prevents the native close and connects the signals; `showIcon` can follow
 * later on its own. Both quitting paths meet in `exitApp`, where `m_exiting` lets one run through
 * and the exit action is awaited before the icon and window are destroyed.
 */
#include "app/core/desktop/desktop_tray_controller.h"

#include "app/core/host_plugins/tray_plugin.h"
#include "app/core/host_plugins/window_manager_plugin.h"
#include "platform/async/spawn.h"

#include <QFile>
#include <stdexcept>

namespace varnette::app {

namespace {

QByteArray readTrayIcon() {
    QFile file(DesktopTrayController::iconResource);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("the tray icon's image is missing from the resources");
    }
    return file.readAll();
}

} // namespace

DesktopTrayController::DesktopTrayController(TrayPlugin& tray, WindowManagerPlugin& window,
                                             ExitAction exitAction, QObject* parent)
    : QObject(parent)
    , m_tray(tray)
    , m_window(window)
    , m_exitAction(std::move(exitAction)) {}

DesktopTrayController::~DesktopTrayController() {
    detach();
}

void DesktopTrayController::attach() {
    m_window.setPreventClose(true);
    // A second attach must not connect again, or one click would run its handler twice.
    if (m_connections.isEmpty()) {
        m_connections = {
            connect(&m_window, &WindowManagerPlugin::closeRequested, this,
                    [this] { onWindowClose(); }),
            connect(&m_tray, &TrayPlugin::leftButtonPressed, this, [this] { showWindow(); }),
            // The platform pops the menu up itself on the right button.
            connect(&m_tray, &TrayPlugin::menuEntryChosen, this,
                    [this](const QString& key) { onMenuEntryChosen(key); }),
        };
    }
}

void DesktopTrayController::showIcon() {
    // The icon comes first: if reading it throws, the tooltip and menu are left unset.
    m_tray.setIcon(readTrayIcon());
    m_tray.setToolTip(QStringLiteral("Varnette"));
    m_tray.setContextMenu({TrayMenuEntry::item(showWindowKey, QStringLiteral("显示窗口")),
                           TrayMenuEntry::separator(),
                           TrayMenuEntry::item(exitAppKey, QStringLiteral("退出"))});
}

// Cuts the connections only; the prevented close and the icon stay until `exitApp` lifts them.
void DesktopTrayController::detach() {
    for (const auto& connection : std::as_const(m_connections)) {
        disconnect(connection);
    }
    m_connections.clear();
}

void DesktopTrayController::onWindowClose() {
    // While the exit action runs, the window stays until `exitApp` destroys it.
    if (m_exiting) {
        return;
    }
    if (m_tray.isAvailable()) {
        m_window.hide();
        return;
    }
    async::spawn(exitApp(), QStringLiteral("quitting from the close button without a tray"));
}

void DesktopTrayController::showWindow() {
    m_window.show();
    if (m_window.isMinimized()) {
        m_window.restore();
    }
    m_window.focus();
}

void DesktopTrayController::onMenuEntryChosen(const QString& key) {
    if (key == showWindowKey) {
        showWindow();
    } else if (key == exitAppKey) {
        async::spawn(exitApp(), QStringLiteral("quitting from the tray"));
    }
}

QCoro::Task<void> DesktopTrayController::exitApp() {
    if (m_exiting) {
        co_return;
    }
    // Set before the wait, so a second choice of the menu entry cannot start another exit.
    m_exiting = true;
    co_await m_exitAction();
    // Disconnected before the teardown, so that destroying the window cannot call back into
    // `onWindowClose`.
    detach();
    m_tray.destroy();
    m_window.setPreventClose(false);
    m_window.destroy();
}

} // namespace varnette::app
