/*
 * Picks the current entry out of a stored queue snapshot without decoding the other entries. One
 * pass over the fields notes where each entry starts and copies the rest into a shortened snapshot
 * whose queue is empty. The queue's adapter decodes that copy, which yields the index, and only
 * the entry at that index is then decoded from its noted place. A BoxError on the way ends as no
 * entry, so the caller need not catch it.
 */
#include "app/feature/player/data/saved_queue_current_entry.h"

#include "app/core/storage/box_errors.h"
#include "app/core/storage/box_reader.h"
#include "app/core/storage/box_type_bytes.h"
#include "app/feature/player/data/persisted_playable_item_adapter.h"
#include "app/feature/player/data/persisted_playback_queue.h"
#include "app/feature/player/data/persisted_playback_queue_adapter.h"

#include <QByteArray>
#include <algorithm>
#include <vector>

namespace varnette::app {

namespace {

constexpr quint8 kQueueField = 0;

// Right only for the same bytes the reader was made over, since the offset is counted back from
// their end.
qsizetype positionOf(const BoxReader& reader, QByteArrayView bytes) {
    return bytes.size() - reader.remaining();
}

// One value of an entry's fields: every one is a number, a text or null.
void skipPlainValue(BoxReader& reader) {
    // Each case must consume exactly the value's payload, or every later read is out of step. A
    // text of 5 bytes takes its kind byte, a four-byte length and then the 5 bytes.
    switch (reader.readByte()) {
    case quint8(BoxValueKind::Null):
        return;
    case quint8(BoxValueKind::Integer):
    case quint8(BoxValueKind::Double):
        reader.readBytes(8);
        return;
    case quint8(BoxValueKind::Boolean):
        reader.readBytes(1);
        return;
    case quint8(BoxValueKind::Text):
    case quint8(BoxValueKind::Bytes):
        reader.readBytes(qsizetype(reader.readUint32()));
        return;
    default:
        throw BoxDecodeError(QStringLiteral("A queue entry holds a value of another kind."));
    }
}

// Steps over the queue's list, noting where each entry begins.
std::vector<qsizetype> entryPlaces(BoxReader& reader, QByteArrayView bytes) {
    const quint8 kind = reader.readByte();
    if (kind == quint8(BoxValueKind::Null)) {
        return {};
    }
    if (kind != quint8(BoxValueKind::List)) {
        throw BoxDecodeError(QStringLiteral("The queue is no list."));
    }
    const quint32 count = reader.readUint32();
    // An entry takes at least one byte, so a larger count cannot be true. Checking before the
    // reserve keeps a damaged count from asking for a huge allocation.
    if (qint64(count) > reader.remaining()) {
        throw BoxDecodeError(QStringLiteral("Not enough bytes available."));
    }
    std::vector<qsizetype> places;
    places.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        // Taken before the type byte is read, because the later decode of the entry has to start
        // at that byte.
        places.push_back(positionOf(reader, bytes));
        if (reader.readByte() != wireIdOf(PersistedPlayableItemAdapter::kTypeId)) {
            throw BoxDecodeError(QStringLiteral("A queue entry is of another type."));
        }
        const quint8 fields = reader.readByte();
        for (int field = 0; field < fields; ++field) {
            reader.readByte();
            skipPlainValue(reader);
        }
    }
    return places;
}

} // namespace

std::optional<SavedQueueCurrentEntry>
readSavedQueueCurrentEntry(QByteArrayView snapshot, const BoxAdapterRegistry& registry) {
    try {
        BoxReader reader(snapshot, registry);
        if (reader.readByte() != wireIdOf(PersistedPlaybackQueueAdapter::kTypeId)) {
            return std::nullopt;
        }
        // The snapshot again with an empty queue, read by its own adapter, gives the other
        // fields exactly as the restore reads them.
        QByteArray withoutEntries = snapshot.first(2).toByteArray();
        std::vector<qsizetype> places;
        // The two bytes copied above already hold this count. It stays right because the loop
        // appends exactly one field for each one it reads.
        const quint8 fields = reader.readByte();
        for (int i = 0; i < fields; ++i) {
            const qsizetype fieldStart = positionOf(reader, snapshot);
            if (reader.readByte() == kQueueField) {
                places = entryPlaces(reader, snapshot);
                // A field number, a kind byte and a four-byte count of zero. The length is passed
                // because the text begins with a zero byte and would otherwise count as empty.
                withoutEntries.append("\x00\x0a\x00\x00\x00\x00", 6);
            } else {
                // The value is dropped; reading it moves the reader to the field's end, which
                // bounds the copy.
                reader.readValue();
                withoutEntries.append(
                    snapshot.sliced(fieldStart, positionOf(reader, snapshot) - fieldStart));
            }
        }
        const BoxValue rest = BoxReader(withoutEntries, registry).readValue();
        const auto* stored = rest.recordAs<PersistedPlaybackQueue>();
        if (!stored || places.empty() || !stored->currentQueueIndex) {
            return std::nullopt;
        }
        SavedQueueCurrentEntry current;
        // With 3 entries an index of 7 becomes 2 and -1 becomes 0. The empty queue has returned
        // above, as the upper bound would then fall below 0.
        current.index = std::clamp(*stored->currentQueueIndex, 0, int(places.size()) - 1);
        const BoxValue entry =
            BoxReader(snapshot.sliced(places[size_t(current.index)]), registry).readValue();
        const auto* item = entry.recordAs<PersistedPlayableItem>();
        if (!item) {
            return std::nullopt;
        }
        current.item = *item;
        current.queueMode = stored->queueMode;
        current.queueSourceLabel = stored->queueSourceLabel;
        current.resumePositionMs = stored->resumePositionMs;
        return current;
    } catch (const BoxError&) {
        return std::nullopt;
    }
}

} // namespace varnette::app
