#include "app/feature/player/logic/player_settings_logic.h"

namespace varnette::app {

bool PlayerSettingsLogic::build(const AppSettingsStore& settings) {
    return settings.readBool(kAllowMixWithOthersKey, false);
}

} // namespace varnette::app
