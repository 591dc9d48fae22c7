/*
 * Builds the cover colour controller with the image cache extractor and connects it to the player,
 * whose state changes then drive it.
 */
#pragma once

#include "app/feature/player/logic/player_controller_provider.h"
#include "app/feature/player/logic/player_cover_color_controller.h"
#include "platform/state/provider_ref.h"

#include <memory>

namespace varnette::app {

// Kept for the whole run: a cover's colour stays until the cover changes.
inline const state::Provider<PlayerCoverColorController> playerCoverColorControllerProvider{
    "playerCoverColorControllerProvider", [](state::ProviderRef& ref) {
        auto controller = std::make_unique<PlayerCoverColorController>(
            &PlayerCoverColorController::extractFromImageCache);
        // Taken before the unique_ptr is returned: moving ownership out leaves the object where it
        // is, so the listener's pointer still reaches it.
        PlayerCoverColorController* made = controller.get();
        state::ListenOptions immediately;
        // Without this, an item already current when the provider is built would get no colour
        // until the cover address changed.
        immediately.fireImmediately = true;
        ref.listen(
            playerControllerProvider,
            [made](const std::optional<PlayerState>& previous, const PlayerState& next) {
                made->onPlayerStateChanged(previous, next);
            },
            immediately);
        return controller;
    }};

} // namespace varnette::app
