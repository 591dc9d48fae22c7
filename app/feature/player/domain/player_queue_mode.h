#pragma once

#include <QString>

namespace varnette::app {

// What follows the current item. The order numbers 0, 1, 2 are the stored form.
enum class PlayerQueueMode {
    sequence,     // the queue in order, then from the start again
    singleRepeat, // the current item again
    shuffle,      // a shuffled order, renewed every round
};

// "PlayerQueueMode." and the value's name.
QString toString(PlayerQueueMode mode);
// The value's name alone: "sequence", "singleRepeat", "shuffle".
QString nameOf(PlayerQueueMode mode);

} // namespace varnette::app
