#pragma once

#include "app/core/host_plugins/window_manager_plugin.h"
#include "app/feature/desktop/logic/desktop_window_controls.h"
#include "platform/plugins/plugin_registry.h"
#include "platform/state/provider.h"

#include <QPointer>

namespace varnette::app {

// The main window's controls that the hot keys use, answered by the host's window manager.
// Without one (a host that registered none) the window stays as it is.
class WindowManagerControls : public DesktopWindowControls {
public:
    explicit WindowManagerControls(WindowManagerPlugin* windowManager)
        : m_windowManager(windowManager) {}

    QCoro::Task<bool> isVisible() override {
        co_return m_windowManager && m_windowManager->isVisible();
    }
    QCoro::Task<bool> isMinimized() override {
        co_return m_windowManager && m_windowManager->isMinimized();
    }
    QCoro::Task<void> show() override {
        if (m_windowManager) {
            m_windowManager->show();
        }
        co_return;
    }
    QCoro::Task<void> hide() override {
        if (m_windowManager) {
            m_windowManager->hide();
        }
        co_return;
    }
    QCoro::Task<void> restore() override {
        if (m_windowManager) {
            m_windowManager->restore();
        }
        co_return;
    }
    QCoro::Task<void> focus() override {
        if (m_windowManager) {
            m_windowManager->focus();
        }
        co_return;
    }

private:
    QPointer<WindowManagerPlugin> m_windowManager;
};

// The override that hands the run's container these controls over the registry's window
// manager; the controls live as long as the override does.
state::ProviderOverride windowManagerControlsOverride(plugins::PluginRegistry* registry);

} // namespace varnette::app
