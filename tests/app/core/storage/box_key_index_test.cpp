// The key index of an open box: key order, places and counters through puts, removals, the
// undo of a failed write and the frames of a whole file, against a plain ordered map; values
// held or not; and what it allocates per key.
#include "app/core/storage/box_frame.h"
#include "app/core/storage/box_key_index.h"
#include "tests/support/qt_printers.h"

#include <QStringList>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <new>
#include <optional>
#include <random>
#include <tuple>
#include <vector>

using namespace varnette::app;

namespace {

// Both are per thread, so allocations of other threads neither count nor race with the counter. A
// test sets the counter to zero, turns counting on just around the calls it measures, and turns it
// off before its expectations allocate.
thread_local bool tCountingAllocations = false;
thread_local long tAllocations = 0;

} // namespace

// Counts the blocks the calling thread allocates while it asks to.
void* operator new(std::size_t size) {
    if (tCountingAllocations) {
        ++tAllocations;
    }
    // malloc may return null for a size of 0, which would look like a lack of memory, so one byte
    // is asked for instead.
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}
// Every form that the deletes below free comes from malloc too: the library's temporary
// buffers ask for the nothrow form, and a sanitizer's own would not match free.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        // Going through the throwing form keeps the count in one place. The exception has to be
        // caught here, because it must not leave a noexcept function.
        return ::operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size) {
    // Array forms pass on to the single form, so a block is counted once however it was asked for.
    return ::operator new(size);
}
void* operator new[](std::size_t size, const std::nothrow_t& nothrow) noexcept {
    return ::operator new(size, nothrow);
}
void operator delete(void* block) noexcept {
    std::free(block);
}
// The size is left unnamed because free finds the block's size itself.
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    std::free(block);
}

namespace {

// One step: a put of `key` at `offset` (its frame's length is the offset's last digit), or a
// removal.
struct Step {
    BoxKey key;
    bool put = true;
    qint64 offset = 0;
};

using Places = std::vector<std::tuple<QString, qint64, quint32>>;

// The prefix keeps the text "9" apart from the integer 9, which would otherwise both read as 9.
// The order test strips it again to rebuild the key.
QString keyText(const BoxKey& key) {
    return key.isText() ? QStringLiteral("t:") + key.text() : QString::number(key.integer());
}

Places placesOf(const BoxKeyIndex& index) {
    Places places;
    index.anyOf([&](const BoxKeyIndex::Slot& slot) {
        places.emplace_back(keyText(slot.key), slot.offset, slot.length);
        // anyOf goes on while the callback returns false, so this visits the slots to the end.
        // They are kept in the order of the visit, which makes a comparison of two Places a check
        // of key order too.
        return false;
    });
    return places;
}

quint32 lengthOf(qint64 offset) {
    // The last digit plus one: offset 12 gives 3 and offset 10 gives 1. No length is 0.
    return static_cast<quint32>(offset % 10 + 1);
}

// What the steps leave, by a map: the live keys' places and both counters.
struct Expected {
    Places places;
    BoxKeyIndex::Counters counters;
};

// Replays the steps on a std::map as the model for the index. deletedEntries counts frames that no
// longer matter: a put over a live key adds one, a removal of a live key adds one, and a removal
// of an absent key adds nothing. Putting "a" at 1 and again at 12 leaves the place 12 with length
// 3 and a count of 1.
Expected expectedOf(const std::vector<Step>& steps) {
    std::map<BoxKey, qint64> live;
    Expected expected;
    for (const Step& step : steps) {
        const bool present = live.count(step.key) > 0;
        if (step.put) {
            expected.counters.deletedEntries += present ? 1 : 0;
            live[step.key] = step.offset;
            if (step.key.isInteger()) {
                // Only puts touch this and it only grows, so after 42 is put and removed it is
                // still 42.
                expected.counters.highestIntegerKey =
                    std::max<qint64>(expected.counters.highestIntegerKey, step.key.integer());
            }
        } else if (present) {
            ++expected.counters.deletedEntries;
            live.erase(step.key);
        }
    }
    for (const auto& [key, offset] : live) {
        expected.places.emplace_back(keyText(key), offset, lengthOf(offset));
    }
    return expected;
}

// Builds the index one call at a time, as an open box changes it. The entries carry places without
// values, which is why the index drops its values first.
BoxKeyIndex appliedInTurn(const std::vector<Step>& steps) {
    BoxKeyIndex index;
    index.dropValues();
    for (const Step& step : steps) {
        if (step.put) {
            BoxEntry entry;
            entry.offset = step.offset;
            entry.length = lengthOf(step.offset);
            index.insert(step.key, std::move(entry));
        } else {
            index.remove(step.key);
        }
    }
    return index;
}

BoxKeyIndex readAsFrames(const std::vector<Step>& steps) {
    std::vector<BoxFrame> frames;
    for (const Step& step : steps) {
        // A put becomes a frame holding a null value and a removal a frame holding none. The two
        // must not be mixed up, as only the second takes the key away.
        frames.push_back({step.key, step.put ? std::optional(BoxValue()) : std::nullopt,
                          step.offset, lengthOf(step.offset)});
    }
    return BoxKeyIndex::fromFrames(frames, false);
}

// Many text keys in a shuffled order, so that runs fill and split; then a block of them
// removed, so that whole runs empty, and some put again.
std::vector<Step> manyKeys() {
    // Leaves 1972 live keys: 3000 puts less 1200 removals, plus the 172 multiples of 7 from 1001
    // to 2198 that are put again. The other 257 multiples of 7 supersede a live frame, so 1200 +
    // 257 = 1457 frames count as deleted.
    std::vector<Step> steps;
    std::vector<int> numbers(3000);
    for (int n = 0; n < 3000; ++n) {
        numbers[static_cast<size_t>(n)] = n;
    }
    // The fixed seed repeats the same order from run to run.
    std::mt19937 shuffle(7);
    std::shuffle(numbers.begin(), numbers.end(), shuffle);
    qint64 offset = 0;
    for (const int n : numbers) {
        // Padding to four digits makes the text order the same as the number order, so the key of
        // number 7 stands at position 7.
        steps.push_back(
            {QStringLiteral("item:%1").arg(n, 4, 10, QLatin1Char('0')), true, ++offset});
    }
    for (int n = 1000; n < 2200; ++n) {
        steps.push_back({QStringLiteral("item:%1").arg(n, 4, 10, QLatin1Char('0')), false, 0});
    }
    for (int n = 0; n < 3000; n += 7) {
        steps.push_back(
            {QStringLiteral("item:%1").arg(n, 4, 10, QLatin1Char('0')), true, ++offset});
    }
    // This key was not put, so its removal must change neither places nor counters.
    steps.push_back({QStringLiteral("item:9999"), false, 0});
    return steps;
}

struct IndexCase {
    const char* what;
    std::vector<Step> steps;
};

std::vector<IndexCase> indexCases() {
    return {
        {"a put of a key again supersedes its frame", {{"a", true, 1}, {"a", true, 12}}},
        {"a removal of an absent key counts nothing", {{"a", true, 1}, {"b", false}}},
        {"integer keys come first in numeric order, then texts by code units",
         {{"b", true, 1}, {10, true, 2}, {9, true, 3}, {"9", true, 4}, {"B", true, 5}}},
        {"a removed key put again is live", {{7, true, 1}, {7, false}, {7, true, 3}}},
        {"the highest integer key stays after its removal", {{42, true, 1}, {42, false}}},
        {"an empty index", {}},
        {"many keys in shuffled order, a block removed", manyKeys()},
    };
}

} // namespace

// The same steps go through both ways of building an index, call by call and from a file's frames,
// and each result is held against the map. A difference between the two would make a box behave
// differently after it is reopened.
TEST(BoxKeyIndexTest, KeepsKeyOrderPlacesAndCountersAsTheFramesLeaveThem) {
    for (const IndexCase& one : indexCases()) {
        const Expected expected = expectedOf(one.steps);
        const BoxKeyIndex inTurn = appliedInTurn(one.steps);
        const BoxKeyIndex read = readAsFrames(one.steps);
        for (const BoxKeyIndex* index : {&inTurn, &read}) {
            const char* how = index == &inTurn ? "in turn" : "as frames";
            EXPECT_EQ(placesOf(*index), expected.places) << one.what << ", " << how;
            EXPECT_EQ(index->size(), static_cast<qsizetype>(expected.places.size()))
                << one.what << ", " << how;
            EXPECT_EQ(index->counters().deletedEntries, expected.counters.deletedEntries)
                << one.what << ", " << how;
            EXPECT_EQ(index->counters().highestIntegerKey, expected.counters.highestIntegerKey)
                << one.what << ", " << how;
            // Walking the slots doesn't exercise the search, so each live key is also looked up on
            // its own, after being rebuilt from its text form.
            for (const auto& [key, offset, length] : expected.places) {
                Q_UNUSED(length);
                const BoxKey found = key.startsWith(QStringLiteral("t:"))
                                         ? BoxKey(key.mid(2))
                                         : BoxKey(key.toLongLong());
                const BoxKeyIndex::Slot* slot = index->find(found);
                // An ASSERT, because the slot is dereferenced in the next check.
                ASSERT_NE(slot, nullptr) << one.what << ", " << how << ": " << key.toStdString();
                EXPECT_EQ(slot->offset, offset)
                    << one.what << ", " << how << ": " << key.toStdString();
            }
        }
    }
}

TEST(BoxKeyIndexTest, RestoreUndoesPutsAndRemovalsWithTheirValues) {
    BoxKeyIndex index;
    std::vector<Step> before = manyKeys();
    for (const Step& step : before) {
        if (step.put) {
            // The value repeats the offset, so the value a key should have can be read from its
            // place later on.
            index.insert(step.key, BoxEntry{BoxValue::integer(step.offset), step.offset,
                                            lengthOf(step.offset)});
        } else {
            index.remove(step.key);
        }
    }
    const Places places = placesOf(index);
    const BoxKeyIndex::Counters counters = index.counters();
    // A write's frames, then its undo in reverse order, as a failed write makes it.
    const BoxKey fresh = QStringLiteral("item:1500");
    const BoxKey replaced = QStringLiteral("item:0007");
    const BoxKey removed = QStringLiteral("item:2999");
    std::vector<std::pair<BoxKey, std::optional<BoxEntry>>> undo;
    // insert and remove return the entry that was there before, or nothing. That result is all
    // restore needs to put the key back or take it out again.
    undo.emplace_back(fresh, index.insert(fresh, BoxEntry{BoxValue::integer(-1), 90, 1}));
    undo.emplace_back(replaced, index.insert(replaced, BoxEntry{BoxValue::integer(-2), 91, 1}));
    undo.emplace_back(removed, index.remove(removed));
    EXPECT_FALSE(undo[0].second.has_value());
    ASSERT_TRUE(undo[1].second.has_value());
    EXPECT_EQ(*undo[1].second->value, BoxValue::integer(std::get<1>(places[7])));
    EXPECT_EQ(index.find(removed), nullptr);
    // Last change first: if a write touched a key twice, the entry from before the write would
    // have to be restored last.
    for (auto step = undo.rbegin(); step != undo.rend(); ++step) {
        index.restore(step->first, std::move(step->second));
    }
    // The counters are set back separately, from the copy made before the write.
    index.setCounters(counters);
    EXPECT_EQ(placesOf(index), places);
    EXPECT_EQ(index.find(fresh), nullptr);
    EXPECT_EQ(index.valueOf(fresh), nullptr);
    ASSERT_NE(index.valueOf(replaced), nullptr);
    EXPECT_EQ(*index.valueOf(replaced), BoxValue::integer(std::get<1>(places[7])));
    ASSERT_NE(index.valueOf(removed), nullptr);
    EXPECT_EQ(*index.valueOf(removed), BoxValue::integer(std::get<1>(places.back())));
}

TEST(BoxKeyIndexTest, AnIndexThatDropsItsValuesKeepsPlacesOnly) {
    BoxKeyIndex index;
    index.insert("a", BoxEntry{BoxValue::integer(1), 0, 5});
    ASSERT_NE(index.valueOf("a"), nullptr);
    index.dropValues();
    EXPECT_FALSE(index.holdsValues());
    EXPECT_EQ(index.valueOf("a"), nullptr);
    const std::optional<BoxEntry> previous =
        index.insert("a", BoxEntry{BoxValue::integer(2), 5, 6});
    ASSERT_TRUE(previous.has_value());
    // The earlier entry is reported with its place but a null value pointer, unlike an absent key,
    // for which there is no entry at all.
    EXPECT_EQ(previous->value, nullptr);
    EXPECT_EQ(previous->offset, 0);
    EXPECT_EQ(index.valueOf("a"), nullptr);
    // The new place replaced the old one although the value 2 passed with it was not kept.
    EXPECT_EQ(index.find("a")->offset, 5);
    index.clear();
    EXPECT_FALSE(index.holdsValues()) << "a cleared box still keeps its values in the file";
    EXPECT_EQ(index.size(), 0);
}

TEST(BoxKeyIndexTest, KeysCostNoAllocationEachWhetherPutOrRead) {
    // A tree made a node per key: a large box's index paid a block and its overhead for each.
    constexpr int kKeys = 10000;
    std::vector<Step> steps;
    for (int n = 0; n < kKeys; ++n) {
        // 7919 and 10000 have no common factor, so the products modulo 10000 reach each number
        // once: 10000 different keys in a scattered order. The key texts are made here, before
        // counting starts.
        steps.push_back({QStringLiteral("bvid:BV%1").arg((n * 7919) % kKeys), true, n});
    }
    BoxKeyIndex index;
    index.dropValues();
    tAllocations = 0;
    tCountingAllocations = true;
    for (const Step& step : steps) {
        BoxEntry entry;
        entry.offset = step.offset;
        index.insert(step.key, std::move(entry));
    }
    tCountingAllocations = false;
    EXPECT_EQ(index.size(), kKeys);
    // The bound is 500 blocks for 10000 keys, one for twenty keys, so a block per key would exceed
    // it twentyfold.
    EXPECT_LT(tAllocations, kKeys / 20) << "blocks allocated for " << kKeys << " puts";

    std::vector<BoxFrame> frames;
    for (const Step& step : steps) {
        // The frames are built outside the counted stretch, so that only the work of fromFrames is
        // measured.
        frames.push_back({step.key, BoxValue(), step.offset, 1});
    }
    tAllocations = 0;
    tCountingAllocations = true;
    const BoxKeyIndex read = BoxKeyIndex::fromFrames(frames, false);
    tCountingAllocations = false;
    EXPECT_EQ(read.size(), kKeys);
    EXPECT_LT(tAllocations, kKeys / 20) << "blocks allocated reading " << kKeys << " frames";
}
