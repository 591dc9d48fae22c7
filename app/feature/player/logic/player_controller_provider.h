#pragma once

#include "app/feature/player/logic/player_controller.h"
#include "platform/state/provider.h"

#include <memory>

namespace varnette::app {

// Builds the controller over the real engine and loader from the state container.
std::unique_ptr<PlayerController> buildPlayerController(state::ProviderRef& ref);

// Kept for the whole run: the controller lives until the container is disposed at quit.
inline const state::Provider<PlayerController> playerControllerProvider{"playerControllerProvider",
                                                                        buildPlayerController};

} // namespace varnette::app
