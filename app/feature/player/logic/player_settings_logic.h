#pragma once

#include "app/core/settings/app_settings_store.h"
#include "app/core/settings/app_settings_store_provider.h"
#include "platform/state/controller.h"
#include "platform/state/provider_ref.h"

#include <QLatin1String>
#include <memory>

namespace varnette::app {

// Whether the application's audio may mix with other applications' audio. Read once; it
// changes only when the provider is invalidated (after a settings import).
class PlayerSettingsLogic : public state::Controller<bool> {
    Q_OBJECT
    Q_PROPERTY(bool state READ state NOTIFY stateChanged)

public:
    explicit PlayerSettingsLogic(const AppSettingsStore& settings)
        : Controller(build(settings)) {}

    // True only for a stored "true"; false when nothing is stored.
    static bool build(const AppSettingsStore& settings);
};

inline const state::Provider<PlayerSettingsLogic> playerSettingsLogicProvider{
    "playerSettingsLogicProvider", [](state::ProviderRef& ref) {
        return std::make_unique<PlayerSettingsLogic>(ref.read(appSettingsStoreProvider));
    }};

} // namespace varnette::app
