#pragma once

#include "app/core/settings/app_settings_store.h"
#include "app/core/settings/app_settings_store_provider.h"
#include "platform/state/controller.h"
#include "platform/state/provider_ref.h"

#include <QLatin1String>
#include <memory>

namespace varnette::app {

// Whether the narrow shell uses the glass-effect bars. Read once when built; the settings
// import has it built again.
class AppearanceSettingLogic : public state::Controller<bool> {
    Q_OBJECT
    Q_PROPERTY(bool state READ state NOTIFY stateChanged)

public:
    explicit AppearanceSettingLogic(const AppSettingsStore& settings)
        : Controller(settings.readBool(settings_keys::useGlassBar)) {}
};

inline const state::Provider<AppearanceSettingLogic> appearanceSettingLogicProvider{
    "appearanceSettingLogicProvider",
    [](state::ProviderRef& ref) {
        return std::make_unique<AppearanceSettingLogic>(ref.watch(appSettingsStoreProvider));
    },
    state::Lifetime::AutoDispose};

} // namespace varnette::app
