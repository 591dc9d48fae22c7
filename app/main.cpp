#include "app/main.h"

#include "app/core/host_plugins/plugin_registry_provider.h"
#include "app/my_app.h"

namespace varnette::app {

QCoro::Task<void> main(plugins::PluginRegistry* registry) {
    // The one state container of the run.
    auto container = std::make_unique<state::ProviderContainer>(
        std::vector<state::ProviderOverride>{pluginRegistryProvider.overrideWith(
            [registry](state::ProviderRef&) { return registry; })});
    MyApp::instance().start(std::move(container));
    co_return;
}

} // namespace varnette::app
