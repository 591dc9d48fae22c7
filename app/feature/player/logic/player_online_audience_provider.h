/*
 * Wires the listener count to the repository that fetches it and to the player whose item it
 * follows. The callbacks hold a plain pointer to the controller, because ownership leaves this
 * function with the return value while the object stays at the same address.
 */
#pragma once

#include "app/feature/player/data/bili_player_repository.h"
#include "app/feature/player/logic/player_controller_provider.h"
#include "app/feature/player/logic/player_online_audience_controller.h"
#include "platform/state/provider_ref.h"

namespace varnette::app {

// Kept for the whole run, also while no screen shows the count.
inline const state::Provider<PlayerOnlineAudienceController> playerOnlineAudienceControllerProvider{
    "playerOnlineAudienceControllerProvider", [](state::ProviderRef& ref) {
        BiliPlayerRepository& repository = ref.watch(biliPlayerRepositoryProvider);
        auto controller = std::make_unique<PlayerOnlineAudienceController>(
            [&repository](qint64 aid, QString bvid, qint64 cid) {
                return repository.fetchOnlineAudience(aid, bvid, cid);
            });
        PlayerOnlineAudienceController* made = controller.get();
        state::ListenOptions immediately;
        // Delivers the present player state on registration, so an item that is already current is
        // fetched without waiting for the next change.
        immediately.fireImmediately = true;
        ref.onDispose([made] { made->disposeResources(); });
        ref.listen(
            playerControllerProvider,
            [made](const std::optional<PlayerState>& previous, const PlayerState& next) {
                made->onPlayerStateChanged(previous, next);
            },
            immediately);
        return controller;
    }};

} // namespace varnette::app
