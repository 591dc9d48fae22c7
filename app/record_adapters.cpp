/*
 * Fills the registry with the adapters of the stored records: three for the favourites, three for
 * the player's queue and one for recent playback. The start-up code passes this function to
 * openLocalStore instead of calling it.
 */
#include "app/record_adapters.h"

#include "app/feature/favorites/domain/favorite_collection_adapter.h"
#include "app/feature/favorites/domain/favorite_entry_adapter.h"
#include "app/feature/favorites/domain/favorite_membership_adapter.h"
#include "app/feature/player/data/persisted_playable_item_adapter.h"
#include "app/feature/player/data/persisted_playback_queue_adapter.h"
#include "app/feature/player/domain/player_queue_mode_adapter.h"
#include "app/feature/recent/domain/recent_playback_entry_adapter.h"

#include <memory>

namespace varnette::app {

void registerRecordAdapters(BoxAdapterRegistry& registry) {
    // The order of the calls follows the type ids 1 to 7, so PlayerQueueModeAdapter, registered
    // fourth, stands for id 4. Keep it when adding one.
    registry.registerAdapter(std::make_shared<FavoriteCollectionAdapter>());
    registry.registerAdapter(std::make_shared<FavoriteEntryAdapter>());
    registry.registerAdapter(std::make_shared<FavoriteMembershipAdapter>());
    registry.registerAdapter(std::make_shared<PlayerQueueModeAdapter>());
    registry.registerAdapter(std::make_shared<PersistedPlayableItemAdapter>());
    registry.registerAdapter(std::make_shared<PersistedPlaybackQueueAdapter>());
    registry.registerAdapter(std::make_shared<RecentPlaybackEntryAdapter>());
}

} // namespace varnette::app
