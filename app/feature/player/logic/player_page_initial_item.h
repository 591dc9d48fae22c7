#pragma once

#include <qcoro/qcorotask.h>

namespace varnette::app {

class PlayerController;
struct PlayableItem;

// What a player page does with the item it was opened for. The item that is already current
// keeps its queue (the player bar opens the page with the current item, also while it loads,
// after a failure or before the start-up restore is done); when it is then neither ready nor
// loading, play() loads it again. Any other item becomes a one-item queue labelled "当前播放"
// and plays.
QCoro::Task<void> loadPlayerPageInitialItem(PlayerController& controller, PlayableItem item);

} // namespace varnette::app
