#pragma once

#include "app/core/host_plugins/window_manager_plugin.h"
#include "platform/plugins/plugin_registry.h"

namespace varnette::host {

// Registers this host's plug-ins in their fixed order and answers the window manager, whose
// `windowGone` ends the program.
app::WindowManagerPlugin& registerHostPlugins(plugins::PluginRegistry& registry);

} // namespace varnette::host
