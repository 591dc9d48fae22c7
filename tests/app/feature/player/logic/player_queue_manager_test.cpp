/*
 * Checks how PlayerQueueManager chooses the next and previous entry in the three queue modes, and
 * how the current index follows its entry when the queue is reordered or shortened. The queue and
 * the current index are passed in on each call; what the manager carries between calls for shuffle
 * is the round and the history, fed by recordVisit. A shuffle test therefore records an entry as
 * played before it asks for the one after it. Those tests run over many seeds and check rules that
 * hold for any order, not one expected order.
 */
#include "app/feature/player/logic/player_queue_manager.h"

#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

using namespace varnette::app;

namespace {

constexpr auto sequence = PlayerQueueMode::sequence;
constexpr auto singleRepeat = PlayerQueueMode::singleRepeat;
constexpr auto shuffle = PlayerQueueMode::shuffle;

// Entries named BV0, BV1, ... whose cids are not known yet, as the list screens make them.
QList<PlayableItem> unresolvedQueueOf(int length) {
    QList<PlayableItem> queue;
    for (int i = 0; i < length; ++i) {
        PlayableItem item;
        item.bvid = QStringLiteral("BV%1").arg(i);
        queue.append(item);
    }
    return queue;
}

// Avoided entries are named by stable id, not by index, when a next available entry is asked for.
QSet<QString> stableIdSetOf(const QList<PlayableItem>& queue) {
    QSet<QString> ids;
    for (const auto& item : queue) {
        ids.insert(item.stableId());
    }
    return ids;
}

// Plays `count` entries from `start` by next commands, as the controller does, and answers the
// indexes heard, the start included.
QList<int> playByNext(PlayerQueueManager& manager, const QList<PlayableItem>& queue, int start,
                      int count) {
    QList<int> heard{start};
    // The start is the first entry of the round, so it is recorded before any next entry is asked
    // for.
    manager.recordVisit(start, shuffle, queue);
    for (int i = 1; i < count; ++i) {
        // value() throws when no index is offered, so the test fails here and does not go on with
        // a made-up index.
        const int next = manager.resolveNextIndex(heard.last(), shuffle, queue).value();
        manager.recordVisit(next, shuffle, queue);
        heard.append(next);
    }
    return heard;
}

// A set drops repeats, so the two sizes agree just when no index occurs twice.
bool allDistinct(const QList<int>& indexes) {
    return QSet<int>(indexes.cbegin(), indexes.cend()).size() == indexes.size();
}

} // namespace

// Sequence wraps at both ends: in a queue of four, 3 leads on to 0 and 0 goes back to 3. Single
// repeat answers the current index in both directions. A queue of one answers 0 even in shuffle,
// and a missing current index or an empty queue answers none.
TEST(PlayerQueueManager, SequenceAndSingleRepeatWrap) {
    const struct {
        PlayerQueueMode mode;
        int length;
        std::optional<int> current;
        std::optional<int> next;
        std::optional<int> previous;
    } cases[] = {
        {sequence, 4, 3, 0, 2},
        {sequence, 4, 0, 1, 3},
        {sequence, 1, 0, 0, 0},
        {sequence, 4, std::nullopt, std::nullopt, std::nullopt},
        {sequence, 0, 0, std::nullopt, std::nullopt},
        {singleRepeat, 4, 2, 2, 2},
        {singleRepeat, 4, 3, 3, 3},
        {shuffle, 1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // A manager for each row keeps one row's calls from affecting the next, and the fixed seed
        // makes every run alike.
        PlayerQueueManager manager{QRandomGenerator(1)};
        const auto queue = unresolvedQueueOf(c.length);
        const auto label = QStringLiteral("mode %1, length %2, current %3")
                               .arg(toString(c.mode))
                               .arg(c.length)
                               .arg(c.current.value_or(-1))
                               .toStdString();
        EXPECT_EQ(manager.resolveNextIndex(c.current, c.mode, queue), c.next) << label;
        EXPECT_EQ(manager.resolvePreviousIndex(c.current, c.mode, queue), c.previous) << label;
    }
}

// The search goes forward from the index, wraps, and tries the starting entry last. From 1 with 2
// and 3 avoided it reaches 0; with 0 avoided too it comes back to 1. Single repeat moves on here,
// from 3 to 0, although resolveNextIndex would stay. An index past the end, 4 in a queue of four,
// answers none.
TEST(PlayerQueueManager, NextAvailableSkipsAvoidedEntriesInOrder) {
    PlayerQueueManager manager{QRandomGenerator(1)};
    const auto queue = unresolvedQueueOf(4);
    const auto id = [&](int i) { return queue[i].stableId(); };
    const struct {
        PlayerQueueMode mode;
        int index;
        QSet<QString> avoid;
        std::optional<int> expected;
    } cases[] = {
        {sequence, 1, {}, 2},
        {sequence, 1, {id(2), id(3)}, 0},
        {singleRepeat, 3, {}, 0},
        {sequence, 1, {id(0), id(2), id(3)}, 1},
        {sequence, 1, stableIdSetOf(queue), std::nullopt},
        {shuffle, 1, stableIdSetOf(queue), std::nullopt},
        {sequence, 4, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(manager.resolveNextAvailableIndex(c.index, c.mode, queue, c.avoid), c.expected)
            << toString(c.mode).toStdString() << " from " << c.index;
    }
}

// The current index stays with its entry. Moving 0 to 2 passes over current 1, which drops to 0;
// moving 4 to 1 pushes current 2 up to 3; moving 4 to 3 happens behind current 2 and changes
// nothing.
TEST(PlayerQueueManager, ReorderFollowsTheCurrentEntry) {
    const PlayerQueueManager manager;
    const auto queue = unresolvedQueueOf(5);
    const struct {
        std::optional<int> current;
        // The new index stands before the old one, as in the call to reorder. Both are plain
        // integers, so a swap would still compile.
        int newIndex;
        int oldIndex;
        std::optional<int> expectedCurrent;
        QStringList expectedOrder;
    } cases[] = {
        {1, 3, 1, 3, {"BV0", "BV2", "BV3", "BV1", "BV4"}},
        {1, 2, 0, 0, {"BV1", "BV2", "BV0", "BV3", "BV4"}},
        {2, 1, 4, 3, {"BV0", "BV4", "BV1", "BV2", "BV3"}},
        {2, 99, 0, 1, {"BV1", "BV2", "BV3", "BV4", "BV0"}},
        {2, 3, 4, 2, {"BV0", "BV1", "BV2", "BV4", "BV3"}},
        {std::nullopt, 0, 3, std::nullopt, {"BV3", "BV0", "BV1", "BV2", "BV4"}},
        {2, 0, 5, 2, {"BV0", "BV1", "BV2", "BV3", "BV4"}},
        {2, 2, 2, 2, {"BV0", "BV1", "BV2", "BV3", "BV4"}},
    };
    for (const auto& c : cases) {
        // newIndex is the entry's place in the finished queue: moving 1 to 3 gives BV0, BV2, BV3,
        // BV1, BV4. A target past the end is cut to the last place, so 99 puts BV0 last, while a
        // source outside the queue, 5 of 5, leaves order and index as they were.
        const auto result = manager.reorder(c.current, c.newIndex, c.oldIndex, queue);
        QStringList order;
        for (const auto& item : result.queue) {
            order.append(item.bvid);
        }
        EXPECT_EQ(result.currentIndex, c.expectedCurrent) << result.toString().toStdString();
        EXPECT_EQ(order, c.expectedOrder) << result.toString().toStdString();
    }
}

// Removing the current entry keeps the index, which then names the entry that followed it, unless
// it was the last: removing 3 of four gives 2. Removing an entry before the current one lowers the
// index by one, and removing one after it changes nothing.
TEST(PlayerQueueManager, RemoveAtMovesOrKeepsTheCurrentEntry) {
    PlayerQueueManager manager;
    const auto queue = unresolvedQueueOf(4);
    const struct {
        std::optional<int> current;
        int index;
        std::optional<int> expectedCurrent;
        bool removedCurrent;
    } cases[] = {
        {3, 3, 2, true},
        {1, 1, 1, true},
        {2, 0, 1, false},
        {1, 3, 1, false},
        {std::nullopt, 0, std::nullopt, false},
    };
    for (const auto& c : cases) {
        const auto result = manager.removeAt(c.current, queue, c.index);
        EXPECT_EQ(result.queue.size(), 3);
        // The source queue is const, so its entry at this index is still the one that was taken
        // out.
        EXPECT_FALSE(result.queue.contains(queue[c.index]));
        EXPECT_EQ(result.currentIndex, c.expectedCurrent) << result.toString().toStdString();
        EXPECT_EQ(result.removedCurrent, c.removedCurrent) << result.toString().toStdString();
    }
    // With the only entry gone nothing can be current, and the result must equal a default-built
    // one.
    EXPECT_EQ(manager.removeAt(0, unresolvedQueueOf(1), 0), QueueRemovalResult{});
}

// Three rounds are played back to back. The seed sets the size and the start: seed 9 gives 2 + 3 =
// 5 entries, start 4 and 15 plays. Lengths run from 2 to 7; with a single entry the rule about
// reopening could not hold.
TEST(PlayerQueueManager, ShuffleRoundsPlayEveryEntryOnceAndNeverReopenWithTheLast) {
    for (quint32 seed = 1; seed <= 300; ++seed) {
        const int length = 2 + int(seed % 6);
        PlayerQueueManager manager{QRandomGenerator(seed)};
        const auto queue = unresolvedQueueOf(length);
        const int start = int(seed % quint32(length));
        const QList<int> heard = playByNext(manager, queue, start, 3 * length);
        for (int round = 0; round < 3; ++round) {
            EXPECT_TRUE(allDistinct(heard.mid(round * length, length)))
                << "seed " << seed << ", round " << round;
        }
        // The boundary is the first play of a new round and the index before it the last play of
        // the old one; for five entries these are 5 against 4 and 10 against 9.
        for (int boundary = length; boundary < heard.size(); boundary += length) {
            EXPECT_NE(heard[boundary], heard[boundary - 1]) << "seed " << seed;
        }
    }
}

TEST(PlayerQueueManager, ShuffleRoundTakesInEntriesAddedDuringIt) {
    for (quint32 seed = 1; seed <= 50; ++seed) {
        PlayerQueueManager manager{QRandomGenerator(seed)};
        auto queue = unresolvedQueueOf(4);
        QList<int> heard = playByNext(manager, queue, 0, 2);
        // mid(4) leaves BV4 and BV5, so the added names do not clash with BV0 to BV3. Two of the
        // four old entries are still unheard, which makes exactly four plays left in this round.
        queue.append(unresolvedQueueOf(6).mid(4));
        for (int i = 0; i < 4; ++i) {
            heard.append(manager.resolveNextIndex(heard.last(), shuffle, queue).value());
            manager.recordVisit(heard.last(), shuffle, queue);
        }
        EXPECT_TRUE(allDistinct(heard)) << "seed " << seed;
    }
}

// Three entries are heard, starting with 2. Going back must give the second and then the first of
// them, and after that the entry before 2 in the queue, which is 1.
TEST(PlayerQueueManager, ShufflePreviousWalksBackThroughWhatWasPlayed) {
    for (quint32 seed = 1; seed <= 50; ++seed) {
        PlayerQueueManager manager{QRandomGenerator(seed)};
        const auto queue = unresolvedQueueOf(5);
        const QList<int> heard = playByNext(manager, queue, 2, 3);

        int current = heard[2];
        for (const int expected : {heard[1], heard[0]}) {
            current = manager.resolvePreviousIndex(current, shuffle, queue).value();
            EXPECT_EQ(current, expected) << "seed " << seed;
            // A step back is recorded like any other play, yet it must not become something to go
            // back to, or the second step would return to heard[2].
            manager.recordVisit(current, shuffle, queue);
        }
        // The history is spent and the round began with this entry: queue order decides.
        EXPECT_EQ(manager.resolvePreviousIndex(current, shuffle, queue), 1) << "seed " << seed;
    }
}

// Resolution fills in each entry's cid while it plays, which changes its stable id in place.
TEST(PlayerQueueManager, ShuffleRoundSurvivesEntriesGainingTheirCid) {
    for (quint32 seed = 1; seed <= 100; ++seed) {
        PlayerQueueManager manager{QRandomGenerator(seed)};
        auto queue = unresolvedQueueOf(5);
        // The cid is set before the visit is recorded, so the entry is recorded under another
        // stable id than it had when it was chosen. A round that matched on the old id alone could
        // offer it again.
        const auto play = [&](int index) {
            queue[index].cid = 1000 + index;
            manager.recordVisit(index, shuffle, queue);
        };
        QList<int> heard{1};
        play(1);
        for (int i = 1; i < 5; ++i) {
            heard.append(manager.resolveNextIndex(heard.last(), shuffle, queue).value());
            play(heard.last());
        }
        EXPECT_TRUE(allDistinct(heard)) << "seed " << seed;
        EXPECT_EQ(manager.resolvePreviousIndex(heard[4], shuffle, queue), heard[3])
            << "the history follows the new ids, seed " << seed;
    }
}

// The one entry not avoided has already been heard in this round. The skip must therefore look
// beyond the unheard rest and go back to played entries before it gives up.
TEST(PlayerQueueManager, ShuffleSkipFindsThePlayableEntryLeftAnywhere) {
    for (quint32 seed = 1; seed <= 200; ++seed) {
        PlayerQueueManager manager{QRandomGenerator(seed)};
        const auto queue = unresolvedQueueOf(5);
        // Three entries into the round; only the first entry heard can still play.
        const QList<int> heard = playByNext(manager, queue, 0, 3);
        QSet<QString> avoid = stableIdSetOf(queue);
        avoid.remove(queue[heard[0]].stableId());
        EXPECT_EQ(manager.resolveNextAvailableIndex(heard[2], shuffle, queue, avoid), heard[0])
            << "seed " << seed;
    }
}
