#pragma once

#include "app/feature/player/domain/player_queue_mode.h"

#include <QString>

namespace varnette::app {

// The icons of the player's controls, as Material Icons ligature names.

// Loop, loop with a "1", crossing arrows.
QString queueModeIcon(PlayerQueueMode mode);
// Two waves from one half up, one wave below, crossed out at 0 or less.
QString volumeIcon(double volume);

// The volume shown by the controls: clamped to 0..1 (a value that is not a number counts as 0).
double shownVolume(double volume);
bool isMutedVolume(double volume);
// round(100 × volume), halves away from zero, and "%": 0.125 gives "13%".
QString volumePercentText(double volume);

} // namespace varnette::app
