/*
 * Computes the edit that turns one saved queue into the next, replays such edits on a queue, and
 * converts an edit to a box value and back. Entries are compared by fingerprint alone, so a caller
 * needs only the old queue's fingerprints, not its entries. Unchanged ends are trimmed and the
 * rest becomes splices, whose new items are gathered in the change's own queue. Each splice's
 * position counts in the list as the splices before it left it, so the order of splices and of
 * changes must be kept.
 */
#include "app/feature/player/data/persisted_queue_change.h"

#include <QHash>
#include <algorithm>
#include <numeric>

namespace varnette::app {

namespace {

// The presence flag is hashed before the value, so an absent field and a present but empty or zero
// one feed the hash differently.
template <typename T>
size_t fingerprintOf(const std::optional<T>& value, size_t seed) {
    return value ? qHashMulti(seed, true, *value) : qHashMulti(seed, false);
}

bool sameRange(const QList<size_t>& a, qsizetype aFrom, const QList<size_t>& b, qsizetype bFrom,
               qsizetype count) {
    return std::equal(a.begin() + aFrom, a.begin() + aFrom + count, b.begin() + bFrom);
}

} // namespace

// Each hash seeds the next, so the order of the fields counts too. The fixed starting seed lets
// fingerprints taken at different times be compared. An edit to a field left out here would go
// unnoticed by persistedQueueChange.
size_t persistedItemFingerprint(const PersistedPlayableItem& item) {
    size_t seed = qHashMulti(0, item.aid, item.bvid, item.title, item.author, item.coverUrl);
    seed = fingerprintOf(item.cid, seed);
    seed = fingerprintOf(item.page, seed);
    for (const std::optional<QString>* text :
         {&item.pageTitle, &item.durationText, &item.playCountText, &item.danmakuCountText,
          &item.likeCountText, &item.coinCountText, &item.favoriteCountText,
          &item.shareCountText}) {
        seed = fingerprintOf(*text, seed);
    }
    seed = fingerprintOf(item.replyCount, seed);
    for (const std::optional<QString>* text :
         {&item.replyCountText, &item.publishTimeText, &item.description}) {
        seed = fingerprintOf(*text, seed);
    }
    return seed;
}

QList<size_t> persistedItemFingerprints(const QList<PersistedPlayableItem>& items) {
    QList<size_t> fingerprints;
    fingerprints.reserve(items.size());
    for (const PersistedPlayableItem& item : items) {
        fingerprints.append(persistedItemFingerprint(item));
    }
    return fingerprints;
}

// `after` must be the fingerprints of next.queue, entry for entry, because positions found in it
// index that list directly.
PersistedQueueChange persistedQueueChange(const QList<size_t>& before, const QList<size_t>& after,
                                          const PersistedPlaybackQueue& next) {
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < shorter && before[head] == after[head]) {
        ++head;
    }
    qsizetype tail = 0;
    // The bound keeps the tail from reusing entries the head has matched: from [A] to [A, A] the
    // head is 1, the tail 0, and one A is inserted.
    while (tail < shorter - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) {
        ++tail;
    }
    const qsizetype oldMiddle = before.size() - head - tail;
    const qsizetype newMiddle = after.size() - head - tail;

    PersistedQueueChange change;
    change.next = next;
    change.next.queue.clear();
    const auto insert = [&](qsizetype at, qsizetype from, qsizetype count) {
        change.splices.append({at, 0, count});
        for (qsizetype i = from; i < from + count; ++i) {
            change.next.queue.append(next.queue[i]);
        }
    };
    if (oldMiddle == newMiddle && oldMiddle >= 2) {
        // From [A, B, C, D] to [A, C, D, B], head is 1 and last is 3: the splices are {1, 1, 0}
        // and {3, 0, 1}, and only B is carried.
        const qsizetype last = head + oldMiddle - 1;
        // The middle's first entry moved to its end, or its last to its start.
        if (before[head] == after[last] &&
            sameRange(before, head + 1, after, head, oldMiddle - 1)) {
            change.splices.append({head, 1, 0});
            insert(last, last, 1);
            return change;
        }
        if (before[last] == after[head] &&
            sameRange(before, head, after, head + 1, oldMiddle - 1)) {
            // From [A, B, C, D] to [A, D, B, C] the splices are {3, 1, 0} and {1, 0, 1}, carrying
            // D alone.
            change.splices.append({last, 1, 0});
            insert(head, head, 1);
            return change;
        }
    }
    // With the entries unchanged there is no splice, but the change still carries the new index,
    // mode, label, position and time.
    if (oldMiddle == 0 && newMiddle == 0) {
        return change;
    }
    // From [A, B, C] to [A, X, Y, C] this gives the single splice {1, 1, 2}, with X and Y carried.
    change.splices.append({head, oldMiddle, 0});
    change.splices.last().inserted = newMiddle;
    for (qsizetype i = head; i < head + newMiddle; ++i) {
        change.next.queue.append(next.queue[i]);
    }
    return change;
}

void applyPersistedQueueChanges(PersistedPlaybackQueue& queue,
                                const QList<PersistedQueueChange>& changes) {
    if (changes.isEmpty()) {
        return;
    }
    // The splices move places in a pool of the entries (the queue's, then each change's), so
    // that many edits of a long queue move no entry until the end.
    QList<const PersistedPlayableItem*> pool;
    for (const PersistedPlayableItem& item : queue.queue) {
        pool.append(&item);
    }
    QList<qsizetype> order(pool.size());
    std::iota(order.begin(), order.end(), 0);
    for (const PersistedQueueChange& change : changes) {
        // The change's items start here in the pool, and `taken` counts how many its earlier
        // splices have used.
        const qsizetype first = pool.size();
        for (const PersistedPlayableItem& item : change.next.queue) {
            pool.append(&item);
        }
        qsizetype taken = 0;
        for (const PersistedQueueSplice& splice : change.splices) {
            // The position is clamped first, so the room left for removal cannot be negative.
            const qsizetype at = std::clamp<qsizetype>(splice.at, 0, order.size());
            order.remove(at, std::clamp<qsizetype>(splice.removed, 0, order.size() - at));
            const qsizetype inserted =
                std::clamp<qsizetype>(splice.inserted, 0, change.next.queue.size() - taken);
            // The zeros only make room; the next line overwrites them with the pool places of the
            // inserted items.
            order.insert(at, inserted, 0);
            std::iota(order.begin() + at, order.begin() + at + inserted, first + taken);
            taken += inserted;
        }
    }
    // The entries are copied out before `queue` is assigned, since the pool points into its old
    // list.
    QList<PersistedPlayableItem> items;
    items.reserve(order.size());
    for (const qsizetype place : std::as_const(order)) {
        items.append(*pool[place]);
    }
    queue = changes.last().next;
    queue.queue = std::move(items);
}

BoxValue persistedQueueChangeValue(const PersistedQueueChange& change) {
    QList<qint64> splices;
    splices.reserve(change.splices.size() * 3);
    for (const PersistedQueueSplice& splice : change.splices) {
        splices << splice.at << splice.removed << splice.inserted;
    }
    std::vector<BoxValue> parts;
    parts.push_back(BoxValue::integers(std::move(splices)));
    parts.push_back(BoxValue::recordOf(change.next));
    return BoxValue::list(std::move(parts));
}

std::optional<PersistedQueueChange> persistedQueueChangeFrom(const BoxValue& value) {
    if (value.kind() != BoxValueKind::List || value.asList().size() != 2) {
        return std::nullopt;
    }
    const BoxValue& splices = value.asList()[0];
    const auto* next = value.asList()[1].recordAs<PersistedPlaybackQueue>();
    if (!next || splices.kind() != BoxValueKind::IntegerList) {
        return std::nullopt;
    }
    PersistedQueueChange change;
    change.next = *next;
    const QList<qint64>& numbers = splices.asIntegers();
    // An incomplete group at the end is ignored, so seven numbers give two splices. Their ranges
    // are not checked here; applyPersistedQueueChanges clamps them.
    for (qsizetype i = 0; i + 2 < numbers.size(); i += 3) {
        change.splices.append({numbers[i], numbers[i + 1], numbers[i + 2]});
    }
    return change;
}

} // namespace varnette::app
