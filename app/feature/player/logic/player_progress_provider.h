#pragma once

#include "app/feature/player/logic/player_controller_provider.h"
#include "app/feature/player/logic/player_progress.h"
#include "platform/state/provider_ref.h"

#include <memory>

namespace varnette::app {

// Kept for the whole run; each tick reads the controller's state once, without following it.
inline const state::Provider<PlayerProgress> playerProgressProvider{
    "playerProgressProvider", [](state::ProviderRef& ref) {
        state::ProviderContainer& container = ref.container();
        auto progress = std::make_unique<PlayerProgress>(
            [&container] { return container.read(playerControllerProvider).state(); });
        PlayerProgress* made = progress.get();
        ref.onDispose([made] { made->close(); });
        return progress;
    }};

} // namespace varnette::app
