/*
 * Starts playback by handing a queue to the PlayerController read from the provider container. A
 * single item is wrapped in a list and takes the same path as many, while a prepared queue goes to
 * the controller's own call for it. Each task finishes after the controller's call has.
 */
#include "app/feature/player/ui/player_util.h"

#include "app/feature/player/domain/playable_item.h"
#include "app/feature/player/logic/player_controller_provider.h"

#include <utility>

namespace varnette::app {

QCoro::Task<void> PlayerUtil::playQueueAndOpenPlayer(state::ProviderContainer& container,
                                                     QList<PlayableItem> items, QString sourceLabel,
                                                     int startIndex) {
    // Read once, not followed: the controller lives for the whole run.
    PlayerController& controller = container.read(playerControllerProvider);
    // Items and label are parameters by value, so they can be moved on without touching the
    // caller's copies.
    co_await controller.setQueue(std::move(items), startIndex, std::move(sourceLabel));
}

QCoro::Task<void> PlayerUtil::playPreparedQueueAndOpenPlayer(state::ProviderContainer& container,
                                                             PreparedQueue queue,
                                                             QString sourceLabel) {
    PlayerController& controller = container.read(playerControllerProvider);
    co_await controller.setPreparedQueue(std::move(queue), std::move(sourceLabel));
}

QCoro::Task<void> PlayerUtil::playItemAndOpenPlayer(state::ProviderContainer& container,
                                                    PlayableItem item, QString sourceLabel) {
    QList<PlayableItem> items;
    items.append(std::move(item));
    // Index 0 is the one entry just appended.
    co_await playQueueAndOpenPlayer(container, std::move(items), std::move(sourceLabel), 0);
}

} // namespace varnette::app
