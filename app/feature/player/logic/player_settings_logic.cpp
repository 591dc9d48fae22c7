/*
 * Reads the stored mixing preference once, to serve as its controller's starting state.
 */
#include "app/feature/player/logic/player_settings_logic.h"
#include "app/core/settings/settings_keys.h"

namespace varnette::app {

bool PlayerSettingsLogic::build(const AppSettingsStore& settings) {
    return settings.readBool(settings_keys::allowMixWithOthers);
}

} // namespace varnette::app
