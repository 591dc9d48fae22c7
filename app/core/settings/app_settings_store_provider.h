#pragma once

#include "app/core/settings/app_settings_store.h"
#include "app/core/storage/local_store.h"
#include "platform/state/provider.h"

namespace varnette::app {

// The settings store over the open box "prefs" of the local store. It holds no state, so a
// store made after an earlier one was disposed sees everything that one wrote.
inline const state::Provider<AppSettingsStore> appSettingsStoreProvider{
    "appSettingsStoreProvider",
    [](state::ProviderRef&) {
        return AppSettingsStore(localStore().typedBox<QString>(QString(box_names::prefs)));
    },
    state::Lifetime::AutoDispose};

} // namespace varnette::app
