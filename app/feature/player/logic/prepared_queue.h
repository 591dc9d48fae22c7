#pragma once

#include "app/feature/player/domain/playable_item.h"

#include <QList>
#include <QSet>
#include <QString>

namespace varnette::app {

// A queue ready to be set: its repeats left out and the place of the chosen entry found. The
// work grows with the list, so a caller with a long one prepares it on a worker.
struct PreparedQueue {
    QList<PlayableItem> items;
    int startIndex = 0;
};

// The items in order, without a stable id seen before or already in `seen`. A list without
// repeats is handed on as it is, without a copy.
QList<PlayableItem> dedupeQueueItems(const QList<PlayableItem>& items, QSet<QString> seen = {});

// The items without repeats, starting at the first entry of the item at `startIndex` (clamped
// to the list); an empty list stays empty.
PreparedQueue prepareQueue(const QList<PlayableItem>& items, int startIndex);

} // namespace varnette::app
