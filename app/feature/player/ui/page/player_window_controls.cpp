/*
 * Ties the QML window buttons to the host's window manager, which is looked up when the element
 * completes and held through a QPointer. Each button call tests that pointer first, so a manager
 * that is absent or already destroyed makes it do nothing. The maximised flag is not set from what
 * a button asked for: the manager's events and the toggle both end in readMaximized, which asks
 * the manager and signals only a change.
 */
#include "app/feature/player/ui/page/player_window_controls.h"

#include "app/common/screen_container.h"
#include "app/core/host_plugins/plugin_names.h"
#include "app/core/host_plugins/plugin_registry_provider.h"
#include "app/core/host_plugins/window_manager_plugin.h"
#include "platform/state/provider_container.h"

#include <exception>

namespace varnette::app {

PlayerWindowControls::PlayerWindowControls(QObject* parent)
    : QObject(parent) {}

void PlayerWindowControls::componentComplete() {
    state::ProviderContainer* container = ScreenContainer::current();
    if (!container) {
        return;
    }
    try {
        attach(container->read(pluginRegistryProvider)
                   ->find<WindowManagerPlugin>(plugin_names::windowManager));
    } catch (const std::exception&) {
        // A run without the host's registry has no window to control.
    }
}

void PlayerWindowControls::attach(WindowManagerPlugin* windowManager) {
    if (m_windowManager) {
        // Without this, attaching the same manager twice would run readMaximized twice for each
        // event, and a replaced manager would still trigger it.
        disconnect(m_windowManager, nullptr, this, nullptr);
    }
    m_windowManager = windowManager;
    if (!windowManager) {
        return;
    }
    connect(windowManager, &WindowManagerPlugin::maximized, this,
            &PlayerWindowControls::readMaximized);
    connect(windowManager, &WindowManagerPlugin::unmaximized, this,
            &PlayerWindowControls::readMaximized);
    // The window may be maximised already, and no event would tell of that.
    readMaximized();
}

void PlayerWindowControls::readMaximized() {
    const bool now = m_windowManager && m_windowManager->isMaximized();
    if (now != m_maximized) {
        m_maximized = now;
        Q_EMIT maximizedChanged();
    }
}

void PlayerWindowControls::minimize() {
    if (m_windowManager) {
        m_windowManager->minimize();
    }
}

void PlayerWindowControls::toggleMaximize() {
    if (!m_windowManager) {
        return;
    }
    if (m_windowManager->isMaximized()) {
        m_windowManager->unmaximize();
    } else {
        m_windowManager->maximize();
    }
    // If the manager's event brings the same value as this read, the comparison in readMaximized
    // keeps the signal from being sent twice.
    readMaximized();
}

void PlayerWindowControls::close() {
    if (m_windowManager) {
        m_windowManager->close();
    }
}

void PlayerWindowControls::startDragging() {
    if (m_windowManager) {
        m_windowManager->startDragging();
    }
}

} // namespace varnette::app
