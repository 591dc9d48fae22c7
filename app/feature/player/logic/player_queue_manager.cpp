/*
 * Answers which queue index comes next or before, and how the current index moves when the queue
 * is edited. Sequence and single repeat are plain arithmetic on the index. Shuffle works on stable
 * ids held in three shared fields: the round order, the cursor into it and the history of visits.
 * Each shuffle step first brings the order in line with the queue it is given, then moves the
 * cursor and turns the id found back into an index. Visits have to be recorded as entries start to
 * play, since walking back depends on that history.
 */
#include "app/feature/player/logic/player_queue_manager.h"

#include <algorithm>

namespace varnette::app {

namespace {

std::optional<int> indexOfStableId(const PlayerQueue& queue, const QString& stableId) {
    for (int i = 0; i < queue.size(); ++i) {
        if (queue[i].stableId() == stableId) {
            return i;
        }
    }
    return std::nullopt;
}

bool isWithin(int index, const PlayerQueue& queue) {
    return index >= 0 && index < queue.size();
}

// The entries after `index` in queue order, wrapping, with `index` itself last.
std::optional<int> firstNotAvoidedAfter(int index, const PlayerQueue& queue,
                                        const QSet<QString>& avoid) {
    // For 4 entries and index 2 the candidates are 3, 0, 1 and 2; the last step, equal to the
    // length, comes back to the start.
    const int length = int(queue.size());
    for (int step = 1; step <= length; ++step) {
        const int candidate = (index + step) % length;
        if (!avoid.contains(queue[candidate].stableId())) {
            return candidate;
        }
    }
    return std::nullopt;
}

} // namespace

PlayerQueueManager::PlayerQueueManager(QRandomGenerator random)
    : m_random(random) {}

void PlayerQueueManager::resetForQueue() {
    m_shuffleOrder.clear();
    m_shuffleHistory.clear();
    m_shuffleCursor.reset();
}

void PlayerQueueManager::recordVisit(int index, PlayerQueueMode mode, const PlayerQueue& queue) {
    if (mode != PlayerQueueMode::shuffle) {
        return;
    }
    // The order is brought up to date before the visit is noted, so an id that changed is renamed
    // in the history first and the same entry is not added under a second id.
    syncShuffleOrder(index, queue);
    if (isWithin(index, queue)) {
        recordShuffleHistory(queue[index].stableId());
    }
}

std::optional<int> PlayerQueueManager::resolveNextIndex(std::optional<int> currentIndex,
                                                        PlayerQueueMode mode,
                                                        const PlayerQueue& queue) {
    return resolveStepIndex(currentIndex, mode, queue, true);
}

std::optional<int> PlayerQueueManager::resolvePreviousIndex(std::optional<int> currentIndex,
                                                            PlayerQueueMode mode,
                                                            const PlayerQueue& queue) {
    return resolveStepIndex(currentIndex, mode, queue, false);
}

std::optional<int> PlayerQueueManager::resolveStepIndex(std::optional<int> currentIndex,
                                                        PlayerQueueMode mode,
                                                        const PlayerQueue& queue, bool forward) {
    if (!currentIndex || queue.isEmpty()) {
        return std::nullopt;
    }
    switch (mode) {
    case PlayerQueueMode::shuffle:
        return forward ? resolveShuffleNextIndex(*currentIndex, queue)
                       : resolveShufflePreviousIndex(*currentIndex, queue);
    case PlayerQueueMode::singleRepeat:
        return currentIndex;
    case PlayerQueueMode::sequence:
        break;
    }
    const int length = int(queue.size());
    if (forward) {
        return (*currentIndex + 1) % length;
    }
    // The length is added because % keeps the sign in C++: from index 0 of 5 entries, (0 - 1 + 5)
    // % 5 gives 4, while -1 % 5 would give -1.
    return length == 1 ? *currentIndex : (*currentIndex - 1 + length) % length;
}

std::optional<int> PlayerQueueManager::resolveNextAvailableIndex(int index, PlayerQueueMode mode,
                                                                 const PlayerQueue& queue,
                                                                 const QSet<QString>& avoid) {
    if (!isWithin(index, queue)) {
        return std::nullopt;
    }
    if (mode == PlayerQueueMode::shuffle) {
        // Follow the shuffle order so a skip lands where "next" would have gone.
        int from = index;
        // Each attempt moves the cursor, so the entries skipped are used up in this round. Take
        // the queue A, B, C in that order, standing at B with B and C avoided: the attempts may
        // give C, then B and C from a fresh round B, C, A, and stop short of A. The search below
        // then finds A.
        for (qsizetype attempt = 0; attempt < queue.size(); ++attempt) {
            from = resolveShuffleNextIndex(from, queue);
            if (!avoid.contains(queue[from].stableId())) {
                return from;
            }
        }
        // The attempts can run out inside a fresh round before it reaches an entry that is
        // still playable; answering none then would stop playback for no reason.
    }
    return firstNotAvoidedAfter(index, queue, avoid);
}

QueueReorderResult PlayerQueueManager::reorder(std::optional<int> currentIndex, int newIndex,
                                               int oldIndex, const PlayerQueue& queue) const {
    if (!isWithin(oldIndex, queue)) {
        return {queue.toList(), currentIndex};
    }
    // Clamping lets a drop past either end land on the first or last entry. The queue has at least
    // one entry here, since the old index lies within it.
    const int target = std::clamp(newIndex, 0, int(queue.size()) - 1);
    if (target == oldIndex) {
        return {queue.toList(), currentIndex};
    }
    QList<PlayableItem> moved = queue.toList();
    moved.move(oldIndex, target);

    std::optional<int> nextCurrent = currentIndex;
    // The current index has to follow its entry. With current 2, moving 0 to 3 shifts that entry
    // down to 1, and moving 4 to 1 shifts it up to 3. Moves that stay on one side of it change
    // nothing. The shuffle state needs no update, as it goes by stable id.
    if (currentIndex) {
        const int current = *currentIndex;
        if (oldIndex == current) {
            nextCurrent = target;
        } else if (oldIndex < current && target >= current) {
            nextCurrent = current - 1;
        } else if (target <= current && oldIndex > current) {
            nextCurrent = current + 1;
        }
    }
    return {moved, nextCurrent};
}

QueueRemovalResult PlayerQueueManager::removeAt(std::optional<int> currentIndex,
                                                const PlayerQueue& queue, int index) {
    const QString removedId = queue[index].stableId();
    QList<PlayableItem> remaining = queue.toList();
    remaining.removeAt(index);
    if (remaining.isEmpty()) {
        resetForQueue();
        return {};
    }

    QueueRemovalResult result{remaining, currentIndex, false};
    if (currentIndex) {
        const int current = *currentIndex;
        if (index < current) {
            result.currentIndex = current - 1;
        } else if (index == current) {
            result.removedCurrent = true;
            // The entry after the removed one now stands at the same index. If the last one was
            // removed, the new last entry is taken: removing index 2 of 3 leaves 2 entries and
            // gives min(2, 1) = 1.
            result.currentIndex = std::min(current, int(remaining.size()) - 1);
        }
    }

    m_shuffleOrder.removeOne(removedId);
    m_shuffleHistory.removeAll(removedId);
    dropRepeatsInHistory();
    if (m_shuffleOrder.isEmpty()) {
        // The cursor is just kept in range here; the next shuffle step sets it again from the
        // current entry.
        m_shuffleCursor.reset();
    } else if (m_shuffleCursor && *m_shuffleCursor >= m_shuffleOrder.size()) {
        m_shuffleCursor = int(m_shuffleOrder.size()) - 1;
    }
    return result;
}

// Makes the round order match the queue and puts the cursor on the entry at the given index.
// Entries that stay keep their places, so what has been played in this round stays behind the
// cursor. With the order C, A, B and A current, a queue that gains D gives C, A, B, D and cursor
// 1. An index outside the queue clears the order, and the next valid call builds a new one.
void PlayerQueueManager::syncShuffleOrder(int index, const PlayerQueue& queue) {
    if (!isWithin(index, queue)) {
        m_shuffleOrder.clear();
        m_shuffleCursor.reset();
        return;
    }
    const QStringList queueIds = stableIdsOf(queue);
    const QString& currentId = queueIds[index];
    if (m_shuffleOrder.isEmpty()) {
        QStringList others = queueIds;
        others.removeAt(index);
        shuffle(others);
        // A fresh order opens with the current entry, so all the others still lie ahead in the
        // round.
        m_shuffleOrder = QStringList{currentId} + others;
        m_shuffleCursor = 0;
        return;
    }

    // Renaming has to come before the removal below, which would otherwise drop the old id
    // together with its place in the round.
    adoptChangedStableIds(queueIds);
    const QSet<QString> inQueue(queueIds.cbegin(), queueIds.cend());
    m_shuffleOrder.removeIf([&](const QString& id) { return !inQueue.contains(id); });
    QSet<QString> inOrder(m_shuffleOrder.cbegin(), m_shuffleOrder.cend());
    QStringList added;
    for (const auto& id : queueIds) {
        if (!inOrder.contains(id)) {
            inOrder.insert(id);
            added.append(id);
        }
    }
    shuffle(added);
    // New entries are shuffled among themselves and go to the end, so they are still played in
    // this round without disturbing the rest.
    m_shuffleOrder += added;
    m_shuffleCursor = int(m_shuffleOrder.indexOf(currentId));
}

// Resolving an entry fills in its cid, which changes its stable id while it keeps its place in
// the queue. Taken as a removal and an addition, the entry would move to the end of the round
// and the entries between would be skipped; so an id that left the queue and one that joined
// it for the same video are taken as one entry, renamed where it stands in the order and the
// history.
void PlayerQueueManager::adoptChangedStableIds(const QStringList& queueIds) {
    const QSet<QString> inQueue(queueIds.cbegin(), queueIds.cend());
    const QSet<QString> inOrder(m_shuffleOrder.cbegin(), m_shuffleOrder.cend());
    QStringList joined;
    for (const auto& id : queueIds) {
        if (!inOrder.contains(id) && !joined.contains(id)) {
            joined.append(id);
        }
    }
    if (joined.isEmpty()) {
        return;
    }
    bool renamed = false;
    for (auto& id : m_shuffleOrder) {
        // An id that is still in the queue names a live entry and must not be renamed, even when a
        // new id belongs to the same video.
        if (inQueue.contains(id)) {
            continue;
        }
        const QString videoPart = stableIdVideoPart(id);
        const auto match = std::find_if(joined.begin(), joined.end(), [&](const QString& other) {
            return stableIdVideoPart(other) == videoPart;
        });
        if (match == joined.end()) {
            continue;
        }
        // The history is changed while the old id is still at hand. The matched id is erased last,
        // because that ends the iterator, and it is erased so that no second old id can take it.
        std::replace(m_shuffleHistory.begin(), m_shuffleHistory.end(), id, *match);
        id = *match;
        joined.erase(match);
        renamed = true;
    }
    if (renamed) {
        dropRepeatsInHistory();
    }
}

void PlayerQueueManager::startNextShuffleRound(int index, const PlayerQueue& queue) {
    QStringList round = stableIdsOf(queue);
    shuffle(round);
    // A round must not open with the entry that has just played.
    if (round.size() >= 2 && round.first() == queue[index].stableId()) {
        // The bound gives a place from 1 to the last, never 0, so the opening entry does change.
        // With two entries, a round A, B after A has played becomes B, A.
        round.swapItemsAt(0, m_random.bounded(1, int(round.size())));
    }
    m_shuffleOrder = round;
    m_shuffleCursor = 0;
}

// Moves the cursor one place on, or starts a new round when the order is used up. The cursor is
// first set from the given index, so an earlier step that was not followed by playback has no
// lasting effect. A queue of one entry answers itself.
int PlayerQueueManager::resolveShuffleNextIndex(int index, const PlayerQueue& queue) {
    if (queue.size() <= 1) {
        return index;
    }
    syncShuffleOrder(index, queue);
    const int cursor = m_shuffleCursor.value_or(0);
    QString nextId;
    if (cursor + 1 < m_shuffleOrder.size()) {
        m_shuffleCursor = cursor + 1;
        nextId = m_shuffleOrder[cursor + 1];
    } else {
        startNextShuffleRound(index, queue);
        nextId = m_shuffleOrder.first();
    }
    return indexOfStableId(queue, nextId).value_or(index);
}

int PlayerQueueManager::resolveShufflePreviousIndex(int index, const PlayerQueue& queue) {
    syncShuffleOrder(index, queue);
    const QString currentId = queue[index].stableId();
    // The newest visit is normally the entry playing now, which is not a step back. With the
    // history A, B, C and C current, C is dropped and B is taken; once B plays and is recorded,
    // the history is A, B.
    if (!m_shuffleHistory.isEmpty() && m_shuffleHistory.last() == currentId) {
        m_shuffleHistory.removeLast();
    }
    // Taken entries stay out: playing one records it again, so repeated "previous" commands
    // walk back one played entry at a time.
    while (!m_shuffleHistory.isEmpty()) {
        const QString id = m_shuffleHistory.takeLast();
        if (id == currentId) {
            continue;
        }
        // Visits to entries that have left the queue are not found and are passed over for good.
        if (const auto found = indexOfStableId(queue, id)) {
            // Puts the cursor on the entry found, so "next" goes on from there in the round order.
            syncShuffleOrder(*found, queue);
            return *found;
        }
    }
    return resolveShuffleFallbackPreviousIndex(index, queue);
}

// Used when the history has nothing left to offer. It prefers the entry before the cursor in the
// round order, and takes the one before it in the queue, wrapping, when the cursor is at the start
// or that entry cannot be used. With the order C, A, B and the cursor on B, it answers A.
int PlayerQueueManager::resolveShuffleFallbackPreviousIndex(int index, const PlayerQueue& queue) {
    const int length = int(queue.size());
    if (length == 1) {
        return index;
    }
    int target = (index - 1 + length) % length;
    if (m_shuffleCursor && *m_shuffleCursor > 0) {
        const auto before = indexOfStableId(queue, m_shuffleOrder[*m_shuffleCursor - 1]);
        if (before && *before != index) {
            m_shuffleCursor = *m_shuffleCursor - 1;
            target = *before;
        }
    }
    syncShuffleOrder(target, queue);
    return target;
}

void PlayerQueueManager::recordShuffleHistory(const QString& stableId) {
    // Guards against the same entry being reported more than once in a row; a later return to it
    // after another entry is a new visit.
    if (m_shuffleHistory.isEmpty() || m_shuffleHistory.last() != stableId) {
        m_shuffleHistory.append(stableId);
    }
}

// The history never holds one id twice in a row; renames and removals can bring two together.
void PlayerQueueManager::dropRepeatsInHistory() {
    // Removing B from the history A, B, A leaves A, A, which becomes a single A. Without this, one
    // "previous" step could seem to stand still.
    m_shuffleHistory.erase(std::unique(m_shuffleHistory.begin(), m_shuffleHistory.end()),
                           m_shuffleHistory.end());
}

// Fisher–Yates from the end.
void PlayerQueueManager::shuffle(QStringList& ids) {
    for (int length = int(ids.size()); length >= 2; --length) {
        // The bound includes the last place itself, so an id may stay where it is; leaving that
        // out would make some orders impossible.
        ids.swapItemsAt(length - 1, m_random.bounded(length));
    }
}

} // namespace varnette::app
