#pragma once

#include "app/feature/player/domain/playable_item.h"
#include "app/feature/player/domain/player_queue.h"
#include "app/feature/player/domain/player_queue_mode.h"
#include "app/feature/player/logic/queue_edit_results.h"

#include <QList>
#include <QRandomGenerator>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace varnette::app {

// The rules for moving through the play queue in each queue mode, and the index arithmetic of
// queue edits. It never changes the queue itself: it answers indexes and new lists. For
// shuffle it keeps a round order and a history of visited entries, both by stable id, so a
// round plays every entry once and "previous" walks back through what was played.
//
// Index arguments that name an entry must lie within the queue, unless an operation says
// otherwise; the controller checks them before it calls.
class PlayerQueueManager {
public:
    // Tests pass a seeded generator to make the shuffles repeatable.
    explicit PlayerQueueManager(QRandomGenerator random = QRandomGenerator::securelySeeded());

    // Forgets the shuffle order and history; for a new, restored or cleared queue and for a
    // change of queue mode.
    void resetForQueue();
    // Notes that the entry at `index` is now playing (shuffle mode only).
    void recordVisit(int index, PlayerQueueMode mode, const PlayerQueue& queue);

    std::optional<int> resolveNextIndex(std::optional<int> currentIndex, PlayerQueueMode mode,
                                        const PlayerQueue& queue);
    std::optional<int> resolvePreviousIndex(std::optional<int> currentIndex, PlayerQueueMode mode,
                                            const PlayerQueue& queue);
    // The next entry whose stable id is not in `avoid`; none when every entry is avoided or
    // `index` lies outside the queue.
    std::optional<int> resolveNextAvailableIndex(int index, PlayerQueueMode mode,
                                                 const PlayerQueue& queue,
                                                 const QSet<QString>& avoid);

    // Moves the entry at `oldIndex` to `newIndex` (clamped into the queue); an `oldIndex`
    // outside the queue changes nothing.
    QueueReorderResult reorder(std::optional<int> currentIndex, int newIndex, int oldIndex,
                               const PlayerQueue& queue) const;
    QueueRemovalResult removeAt(std::optional<int> currentIndex, const PlayerQueue& queue,
                                int index);

private:
    void syncShuffleOrder(int index, const PlayerQueue& queue);
    void adoptChangedStableIds(const QStringList& queueIds);
    void startNextShuffleRound(int index, const PlayerQueue& queue);
    // One step through the queue in `mode`: forwards for next, else backwards.
    std::optional<int> resolveStepIndex(std::optional<int> currentIndex, PlayerQueueMode mode,
                                        const PlayerQueue& queue, bool forward);
    int resolveShuffleNextIndex(int index, const PlayerQueue& queue);
    int resolveShufflePreviousIndex(int index, const PlayerQueue& queue);
    int resolveShuffleFallbackPreviousIndex(int index, const PlayerQueue& queue);
    void recordShuffleHistory(const QString& stableId);
    void dropRepeatsInHistory();
    void shuffle(QStringList& ids);

    QRandomGenerator m_random;
    QStringList m_shuffleOrder;
    QStringList m_shuffleHistory; // oldest first
    std::optional<int> m_shuffleCursor;
};

} // namespace varnette::app
