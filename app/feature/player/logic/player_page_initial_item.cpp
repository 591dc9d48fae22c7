/*
 * Decides by stable id whether opening a page resumes the current item or replaces the queue with
 * the given one.
 */
#include "app/feature/player/logic/player_page_initial_item.h"

#include "app/feature/player/domain/playable_item.h"
#include "app/feature/player/domain/player_state.h"
#include "app/feature/player/logic/player_controller.h"

#include <QList>
#include <QStringLiteral>
#include <utility>

namespace varnette::app {

QCoro::Task<void> loadPlayerPageInitialItem(PlayerController& controller, PlayableItem item) {
    // This reference is read before the first co_await and not after it, when the state may have
    // moved on.
    const PlayerState& now = controller.state();
    if (now.currentItem && now.currentItem->stableId() == item.stableId()) {
        // Replacing the queue here would throw away the rest of it and its snapshot.
        if (!now.isReady && !now.isLoading) {
            co_await controller.play();
        }
        co_return;
    }
    // The list has one entry, so the start index is 0.
    QList<PlayableItem> items;
    items.append(std::move(item));
    co_await controller.setQueue(std::move(items), 0, QStringLiteral("当前播放"));
}

} // namespace varnette::app
