/*
 * Builds the override that answers the desktop window controls; it looks the window manager up
 * once, at that moment, so the plug-in must be registered by then.
 */
#include "app/window_manager_controls.h"

#include "app/core/host_plugins/plugin_names.h"

#include <memory>

namespace varnette::app {

state::ProviderOverride windowManagerControlsOverride(plugins::PluginRegistry* registry) {
    auto controls = std::make_shared<WindowManagerControls>(
        registry ? registry->find<WindowManagerPlugin>(plugin_names::windowManager) : nullptr);
    return desktopWindowControlsProvider.overrideWith(
        [controls](state::ProviderRef&) -> DesktopWindowControls* { return controls.get(); });
}

} // namespace varnette::app
