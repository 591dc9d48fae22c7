/*
 * Turns a raw item list into one where each stable id occurs once, and carries the chosen start
 * across, since dropping entries shifts the indexes.
 */
#include "app/feature/player/logic/prepared_queue.h"

#include <algorithm>

namespace varnette::app {

// `seen` is taken by value, so the ids added here never reach the caller's set.
QList<PlayableItem> dedupeQueueItems(const QList<PlayableItem>& items, QSet<QString> seen) {
    QList<qsizetype> repeats;
    seen.reserve(seen.size() + items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString id = items[i].stableId();
        if (seen.contains(id)) {
            repeats.append(i);
        } else {
            seen.insert(id);
        }
    }
    if (repeats.isEmpty()) {
        return items;
    }
    QList<PlayableItem> kept;
    kept.reserve(items.size() - repeats.size());
    // Repeats were gathered in ascending order, so one cursor is enough: ids a, b, a, c give
    // repeats [2] and keep a, b, c.
    qsizetype nextRepeat = 0;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (nextRepeat < repeats.size() && repeats[nextRepeat] == i) {
            ++nextRepeat;
        } else {
            kept.append(items[i]);
        }
    }
    return kept;
}

PreparedQueue prepareQueue(const QList<PlayableItem>& items, int startIndex) {
    PreparedQueue prepared;
    if (items.isEmpty()) {
        return prepared;
    }
    // The id is read before the repeats go: with a, b, a, c and start 2 the choice is a, found
    // again at 0. A start of 9 means c.
    const QString chosen = items.at(std::clamp(startIndex, 0, int(items.size()) - 1)).stableId();
    prepared.items = dedupeQueueItems(items);
    for (int i = 0; i < prepared.items.size(); ++i) {
        if (prepared.items.at(i).stableId() == chosen) {
            prepared.startIndex = i;
            break;
        }
    }
    return prepared;
}

} // namespace varnette::app
