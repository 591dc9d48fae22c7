// The queue reads as one list of its entries, a replaced entry standing in for the list's,
// while the list as set stays shared.
#include "app/feature/player/domain/player_queue.h"
#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

namespace varnette::app {
namespace {

// Only bvid and cid are set, so an entry's stable id shows which one is being read.
PlayableItem entry(const QString& bvid, std::optional<qint64> cid = std::nullopt) {
    PlayableItem item;
    item.bvid = bvid;
    item.cid = cid;
    return item;
}

// Replacements lie over the list: at, toList and the stable ids see them, while the list beneath
// keeps its entries.
TEST(PlayerQueue, AReplacedEntryIsReadInItsPlaceWhileTheListStaysShared) {
    const QList<PlayableItem> list{entry("A"), entry("B"), entry("C")};
    PlayerQueue queue = list;
    queue.replace(1, entry("B", 7));
    queue.replace(2, entry("X"));

    const QStringList read = stableIdsOf(queue);
    EXPECT_EQ(read, (QStringList{"bvid:A", "bvid:B:cid:7", "bvid:X"}));
    EXPECT_EQ(stableIdsOf(queue.toList()), read);
    EXPECT_EQ(queue.at(1).cid, 7);
    // Index 3 is past the end and yields a default item.
    EXPECT_EQ(queue.value(3), PlayableItem{});
    // Equal data pointers prove that replacing copied nothing: the queue still holds the caller's
    // buffer.
    EXPECT_EQ(queue.sharedList().constData(), list.constData());
    EXPECT_EQ(list[1].cid, std::nullopt);
}

TEST(PlayerQueue, EqualEntriesMakeEqualQueuesWhateverHoldsThem) {
    const QList<PlayableItem> list{entry("A"), entry("B")};
    PlayerQueue resolved = list;
    resolved.replace(1, entry("B", 7));
    PlayerQueue again = list;
    again.replace(1, entry("B", 7));
    PlayerQueue back = resolved;
    // Putting the list's own entry back undoes the replacement, so the queue counts as shared with
    // the plain list again.
    back.replace(1, entry("B"));
    const struct {
        const char* what;
        PlayerQueue left;
        PlayerQueue right;
        bool equal;
        // Sharing is stricter than equality. Equal replacements over one list are shared, but
        // toList of a queue with a replacement builds another list: equal entries, not shared.
        bool shared;
    } cases[] = {
        {"the list itself", list, list, true, true},
        {"an entry put back as the list has it", back, list, true, true},
        {"a replaced entry", resolved, list, false, false},
        {"the same entry replaced", resolved, again, true, true},
        {"the same entries in another list", resolved, resolved.toList(), true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.left == c.right, c.equal) << c.what;
        // Either side may hold the replacement, so equality is checked both ways.
        EXPECT_EQ(c.right == c.left, c.equal) << c.what;
        EXPECT_EQ(c.left.isSharedWith(c.right), c.shared) << c.what;
        // Equal queues must hash alike even if one uses a replacement and the other a plain list;
        // unequal ones may collide, so they are not checked.
        if (c.equal) {
            EXPECT_EQ(qHash(c.left), qHash(c.right)) << c.what;
        }
    }
}

} // namespace
} // namespace varnette::app
