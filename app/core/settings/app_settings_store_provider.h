#pragma once

#include "app/core/settings/app_settings_store.h"
#include "platform/state/provider.h"

namespace varnette::app {

// The settings store over the open box "prefs" of the local store. It holds no state, so a
// store made after an earlier one was disposed sees everything that one wrote.
AppSettingsStore appSettingsStore(state::ProviderRef& ref);

inline const state::Provider<AppSettingsStore> appSettingsStoreProvider{
    "appSettingsStoreProvider", appSettingsStore, state::Lifetime::AutoDispose};

} // namespace varnette::app
