/*
 * Gives the saved queue a usable current index and a text form. Neither changes the record, so an
 * out-of-range stored index stays visible in the text.
 */
#include "app/feature/player/data/persisted_playback_queue.h"

#include <QStringList>
#include <algorithm>
#include <type_traits>

namespace varnette::app {

std::optional<int> PersistedPlaybackQueue::sanitizedCurrentQueueIndex() const {
    if (!currentQueueIndex || queue.isEmpty()) {
        return std::nullopt;
    }
    // The empty queue has returned above, so the upper bound is at least 0, as std::clamp needs.
    // With three entries, 7 becomes 2 and -4 becomes 0.
    return std::clamp(*currentQueueIndex, 0, static_cast<int>(queue.size()) - 1);
}

QString PersistedPlaybackQueue::toString() const {
    QStringList items;
    for (const PersistedPlayableItem& item : queue) {
        items.append(item.toString());
    }
    const auto orNull = [](const auto& value) {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::optional<QString>>) {
            // Chosen at compile time, because QString::number takes no QString.
            return value.value_or(QStringLiteral("null"));
        } else {
            return value ? QString::number(*value) : QStringLiteral("null");
        }
    };
    // One arg call with all six values substitutes in a single pass, so a "%2" inside a title is
    // left alone.
    return QStringLiteral("PersistedPlaybackQueue(queue: [%1], currentQueueIndex: %2, queueMode: "
                          "%3, queueSourceLabel: %4, resumePositionMs: %5, savedAtEpochMs: %6)")
        .arg(items.join(QStringLiteral(", ")), orNull(currentQueueIndex), app::toString(queueMode),
             orNull(queueSourceLabel), QString::number(resumePositionMs), orNull(savedAtEpochMs));
}

} // namespace varnette::app
