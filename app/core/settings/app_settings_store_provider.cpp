/*
 * Builds the settings store from the local store's preferences box, without reading any other
 * provider.
 */
#include "app/core/settings/app_settings_store_provider.h"

#include "app/core/storage/local_store.h"

namespace varnette::app {

AppSettingsStore appSettingsStore(state::ProviderRef&) {
    return AppSettingsStore(localStore().typedBox<QString>(QString(box_names::prefs)));
}

} // namespace varnette::app
