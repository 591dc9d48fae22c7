/*
 * Wires the lyrics controller to its surroundings: logic and cache repository as pointers, current
 * item and favourites as callbacks, and the player as the source of changes. The dependencies must
 * be complete before they are moved into the constructor.
 */
#include "app/feature/player/logic/player_lyrics_controller_provider.h"

#include "app/feature/favorites/logic/favorites_controller.h"
#include "app/feature/player/logic/player_controller_provider.h"
#include "platform/state/provider_ref.h"

namespace varnette::app {

std::unique_ptr<PlayerLyricsController> buildPlayerLyricsController(state::ProviderRef& ref) {
    state::ProviderContainer& container = ref.container();
    PlayerLyricsController::Dependencies dependencies;
    dependencies.logic = &ref.watch(tunelinkLogicProvider);
    dependencies.cache = &ref.watch(playerLyricsCacheRepositoryProvider);
    // Reads the player on each call, so a load or manual action sees the item current at that
    // moment, not the one at construction.
    dependencies.currentItem = [&container] {
        return container.read(playerControllerProvider).state().currentItem;
    };
    // One collection holding the item is enough, and membership is looked up when a save is about
    // to happen.
    dependencies.mayCache = [&container](const PlayableItem& item) {
        return !container.read(favoritesControllerProvider)
                    .state()
                    .collectionsForItem(item)
                    .isEmpty();
    };
    auto controller = std::make_unique<PlayerLyricsController>(std::move(dependencies));
    PlayerLyricsController* made = controller.get();
    ref.listen(playerControllerProvider,
               [made](const std::optional<PlayerState>& previous, const PlayerState& next) {
                   made->onPlayerStateChanged(previous, next);
               });
    return controller;
}

} // namespace varnette::app
