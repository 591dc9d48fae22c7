#pragma once

#include "app/core/settings/app_settings_store.h"
#include "app/core/settings/app_settings_store_provider.h"
#include "app/core/theme/theme_ui_model.h"
#include "platform/state/controller.h"
#include "platform/state/provider_ref.h"

#include <QLatin1String>
#include <memory>

namespace varnette::app {

// The chosen theme mode and variant. Read from the settings when built; the setters replace
// the state at once and write the setting without waiting for it.
class ThemeLogic : public state::Controller<ThemeUiModel> {
    Q_OBJECT
    Q_PROPERTY(ThemeUiModel state READ state NOTIFY stateChanged)

public:
    explicit ThemeLogic(AppSettingsStore settings);

    Q_INVOKABLE void setThemeMode(varnette::app::ThemeUiModel::ThemeMode mode);
    Q_INVOKABLE void setThemeVariant(const QString& id);

    static ThemeUiModel build(const AppSettingsStore& settings);
    // "dark"/"ThemeMode.dark" and "light"/"ThemeMode.light"; any other text is system.
    static ThemeMode themeModeFromText(const QString& text);
    // A known id as it is; an empty or unknown one becomes "frostTeaWhite".
    static QString checkedVariantId(const QString& id);

private:
    AppSettingsStore m_settings;
};

// Followed by the application component for the whole run; a new settings store builds it
// again.
inline const state::Provider<ThemeLogic> themeLogicProvider{
    "themeLogicProvider",
    [](state::ProviderRef& ref) {
        return std::make_unique<ThemeLogic>(ref.watch(appSettingsStoreProvider));
    },
    state::Lifetime::AutoDispose};

} // namespace varnette::app
