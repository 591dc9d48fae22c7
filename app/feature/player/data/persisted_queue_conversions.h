#pragma once

#include "app/feature/player/data/persisted_playable_item.h"

namespace varnette::app {

struct PlayableItem;

// A queue entry to its stored form and back; the two copy all 19 fields unchanged, so each
// is the exact inverse of the other.
PersistedPlayableItem fromPlayableItem(const PlayableItem& item);
PlayableItem toPlayableItem(const PersistedPlayableItem& item);

} // namespace varnette::app
