/*
 * Turns a queue mode into its bare name, and into the prefixed form built on that name.
 */
#include "app/feature/player/domain/player_queue_mode.h"

namespace varnette::app {

QString nameOf(PlayerQueueMode mode) {
    switch (mode) {
    case PlayerQueueMode::sequence:
        return QStringLiteral("sequence");
    case PlayerQueueMode::singleRepeat:
        return QStringLiteral("singleRepeat");
    case PlayerQueueMode::shuffle:
        return QStringLiteral("shuffle");
    }
    // Reached only by a value outside the three modes, which is named like sequence.
    return QStringLiteral("sequence");
}

QString toString(PlayerQueueMode mode) {
    return QStringLiteral("PlayerQueueMode.") + nameOf(mode);
}

} // namespace varnette::app
