#pragma once

#include "app/core/storage/typed_box.h"
#include "app/feature/player/domain/playable_item.h"
#include "app/feature/recent/domain/recent_playback_entry.h"

#include <qcoro/qcorotask.h>

namespace varnette::app {

// Stores the item as played now, first, followed by the stored entries of other stable ids,
// at most ten in all. Stands in for the recent playback controller of the library.
QCoro::Task<void> recordRecentPlayback(TypedBox<RecentPlaybackEntry> box, PlayableItem item);

} // namespace varnette::app
