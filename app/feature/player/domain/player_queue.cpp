/*
 * Presents a shared list and a sparse map of replaced entries as one sequence. Lookups by index
 * ask the map first and fall back to the list, while iteration walks both side by side. Replacing
 * an entry touches the map alone, so the list's memory stays shared and comparisons can often stop
 * at its address. Equality and hashing both follow the entries a reader sees, not how they are
 * split between list and map.
 */
#include "app/feature/player/domain/player_queue.h"

#include <QHashFunctions>
#include <algorithm>
#include <utility>

namespace varnette::app {

// The map is searched once here; stepping then follows its key order. With entries 2 and 5
// replaced, an iterator starting at 0 waits at key 2.
PlayerQueue::const_iterator::const_iterator(const PlayerQueue* queue, qsizetype index)
    : m_queue(queue)
    , m_index(index)
    , m_nextReplaced(queue->m_replaced.lowerBound(index)) {}

PlayerQueue::const_iterator::reference PlayerQueue::const_iterator::operator*() const {
    if (m_nextReplaced != m_queue->m_replaced.cend() && m_nextReplaced.key() == m_index) {
        return m_nextReplaced.value();
    }
    return m_queue->m_list.at(m_index);
}

// The index grows by one, so at most one replaced key is passed in a step. With keys 2 and 5,
// moving from 2 to 3 advances the map iterator to 5, where it waits until the index reaches it.
PlayerQueue::const_iterator& PlayerQueue::const_iterator::operator++() {
    ++m_index;
    if (m_nextReplaced != m_queue->m_replaced.cend() && m_nextReplaced.key() < m_index) {
        ++m_nextReplaced;
    }
    return *this;
}

PlayerQueue::PlayerQueue(QList<PlayableItem> items)
    : m_list(std::move(items)) {}

// The index must lie within the queue; value() is the form that accepts any index. The reference
// points into the queue's own storage.
const PlayableItem& PlayerQueue::at(qsizetype index) const {
    if (!m_replaced.isEmpty()) {
        const auto replaced = m_replaced.constFind(index);
        if (replaced != m_replaced.cend()) {
            return replaced.value();
        }
    }
    return m_list.at(index);
}

PlayableItem PlayerQueue::value(qsizetype index) const {
    return index >= 0 && index < size() ? at(index) : PlayableItem{};
}

// An item equal to the list's entry removes the replacement instead of storing it, which keeps the
// map's rule. Over a list A, B, replace(1, C) stores C under 1, and replace(1, B) then leaves the
// map empty. The index must be in range, as the list is read first.
void PlayerQueue::replace(qsizetype index, PlayableItem item) {
    if (m_list.at(index) == item) {
        m_replaced.remove(index);
    } else {
        m_replaced.insert(index, std::move(item));
    }
}

QList<PlayableItem> PlayerQueue::toList() const {
    if (m_replaced.isEmpty()) {
        return m_list;
    }
    // This copy shares memory until the first write below detaches it, so m_list keeps its
    // entries.
    QList<PlayableItem> list = m_list;
    for (auto entry = m_replaced.cbegin(); entry != m_replaced.cend(); ++entry) {
        list[entry.key()] = entry.value();
    }
    return list;
}

bool PlayerQueue::isSharedWith(const PlayerQueue& other) const {
    return m_list.size() == other.m_list.size() && m_list.constData() == other.m_list.constData() &&
           m_replaced == other.m_replaced;
}

bool operator==(const PlayerQueue& left, const PlayerQueue& right) {
    if (left.size() != right.size()) {
        return false;
    }
    // Over the same memory the replacements alone decide, because none of them equals the entry it
    // covers. Otherwise the visible entries are compared: A, B with 1 replaced by C equals a fresh
    // list A, C.
    if (left.m_list.constData() == right.m_list.constData()) {
        return left.m_replaced == right.m_replaced;
    }
    return std::equal(left.begin(), left.end(), right.begin());
}

QStringList stableIdsOf(const PlayerQueue& queue) {
    QStringList ids;
    ids.reserve(queue.size());
    for (const PlayableItem& item : queue) {
        ids.append(item.stableId());
    }
    return ids;
}

size_t qHash(const PlayerQueue& queue, size_t seed) {
    // Hashes the visible entries, so queues that are equal but split differently between list and
    // map get the same hash.
    return qHashRange(queue.begin(), queue.end(), seed);
}

} // namespace varnette::app
