#pragma once

#include "app/feature/player/domain/playable_item.h"

#include <QList>
#include <QString>
#include <optional>

namespace varnette::app {

// The queue after moving one entry, and where the current entry ended up.
struct QueueReorderResult {
    QList<PlayableItem> queue;
    std::optional<int> currentIndex;

    // The queue prints as its entries' stable ids: whole items would bury the indexes.
    QString toString() const;

    friend bool operator==(const QueueReorderResult&, const QueueReorderResult&) = default;
};

// The queue after removing one entry, the new current index and whether the removed entry
// was the current one.
struct QueueRemovalResult {
    QList<PlayableItem> queue;
    std::optional<int> currentIndex;
    bool removedCurrent = false;

    QString toString() const;

    friend bool operator==(const QueueRemovalResult&, const QueueRemovalResult&) = default;
};

} // namespace varnette::app
