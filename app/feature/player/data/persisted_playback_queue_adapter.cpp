/*
 * Converts the saved queue to six numbered fields and back, with the entries and the queue mode
 * nested as records of their own. Reading is lenient about absence, falling back to an empty
 * queue, the default mode or position 0, but a value of the wrong type in the queue or mode fails
 * the whole snapshot.
 */
#include "app/feature/player/data/persisted_playback_queue_adapter.h"

#include "app/core/storage/box_errors.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace varnette::app {

QList<BoxField> PersistedPlaybackQueueAdapter::fieldsOf(const PersistedPlaybackQueue& r) const {
    std::vector<BoxValue> queue;
    queue.reserve(static_cast<size_t>(r.queue.size()));
    for (const PersistedPlayableItem& item : r.queue) {
        // Each entry is wrapped as a record, keeping queue order, which currentQueueIndex depends
        // on.
        queue.push_back(BoxValue::recordOf(item));
    }
    return {
        {0, QStringLiteral("queue"), BoxValue::list(std::move(queue))},
        {1, QStringLiteral("currentQueueIndex"), integerOrNull(r.currentQueueIndex)},
        {2, QStringLiteral("queueMode"), BoxValue::recordOf(r.queueMode)},
        {3, QStringLiteral("queueSourceLabel"), textOrNull(r.queueSourceLabel)},
        {4, QStringLiteral("resumePositionMs"), BoxValue::integer(r.resumePositionMs)},
        {5, QStringLiteral("savedAtEpochMs"), integerOrNull(r.savedAtEpochMs)},
    };
}

PersistedPlaybackQueue PersistedPlaybackQueueAdapter::fromFields(const BoxFieldTable& f) const {
    PersistedPlaybackQueue snapshot;
    const BoxValue& queue = f.requireKind(0, "queue", BoxValueKind::List, true);
    // A null queue reads as empty. The conditional yields a temporary vector that the loop keeps
    // alive, and append copies each entry out of it.
    for (const BoxValue& element : queue.isNull() ? std::vector<BoxValue>() : queue.asList()) {
        const auto* item = element.recordAs<PersistedPlayableItem>();
        // One foreign element rejects everything, since skipping it would shift later entries
        // against the stored index.
        if (!item) {
            throw BoxDecodeError(
                QStringLiteral("PersistedPlaybackQueue.queue (field 0): expected a list of "
                               "PersistedPlayableItem, found %1 in it.")
                    .arg(kindName(element.kind())));
        }
        snapshot.queue.append(*item);
    }
    // Stored as a 64-bit integer. Any index is brought into the queue when it is used, so one
    // beyond an int need only keep its side of the queue, not fail the snapshot.
    if (const std::optional<qint64> index = f.optionalInteger(1, "currentQueueIndex")) {
        // A bare cast could wrap: 4294967296 would turn into 0 and select the first entry.
        // Clamped, it becomes 2147483647, which sanitizedCurrentQueueIndex brings to the last one.
        snapshot.currentQueueIndex = static_cast<int>(std::clamp<qint64>(
            *index, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    // With null here, the mode keeps the struct's initial value, sequence.
    if (const BoxValue& mode = f.at(2); !mode.isNull()) {
        const auto* queueMode = mode.recordAs<PlayerQueueMode>();
        if (!queueMode) {
            // The dereference below relies on this call not returning.
            f.fail(2, "queueMode", QStringLiteral("PlayerQueueMode"));
        }
        snapshot.queueMode = *queueMode;
    }
    snapshot.queueSourceLabel = f.optionalText(3, "queueSourceLabel");
    snapshot.resumePositionMs = f.optionalInteger(4, "resumePositionMs").value_or(0);
    snapshot.savedAtEpochMs = f.optionalInteger(5, "savedAtEpochMs");
    return snapshot;
}

} // namespace varnette::app
