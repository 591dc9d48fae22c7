#pragma once

// The saved state a benchmarked start of the program finds: a queue, liked items and a
// signed-out session, written into a store folder before the program opens it.
#include "app/feature/player/domain/playable_item.h"

#include <QString>
#include <functional>

namespace varnette::bench {

// Item `n` of a long queue; item 0 is the one the loopback site serves.
app::PlayableItem queueItem(int n);

// A saved queue of `queueItems` (items 0 on, the first current) and `favorites` liked items
// (items `firstFavorite` on), with a signed-out session, in the store at `folder`. With
// `coverOf`, item n's cover is at coverOf(n).
void fillStore(const QString& folder, int queueItems, int favorites, int firstFavorite,
               const std::function<QString(int)>& coverOf = {});

} // namespace varnette::bench
