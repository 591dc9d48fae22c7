#pragma once

#include "platform/plugins/plugin_registry.h"
#include "platform/state/provider.h"

#include <stdexcept>

namespace varnette::app {

// The host's plug-in registry. The entry overrides this provider with the registry the host
// handed over; reading it without that override is a programming error.
inline const state::Provider<plugins::PluginRegistry*> pluginRegistryProvider{
    "pluginRegistryProvider", [](state::ProviderRef&) -> plugins::PluginRegistry* {
        throw std::logic_error("the host's plug-in registry was not handed to the container");
    }};

} // namespace varnette::app
