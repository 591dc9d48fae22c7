// The stored layouts of the queue snapshot (type ids 4 to 6).
#include "tests/app/feature/record_fixture.h"

#include "app/feature/player/data/persisted_playable_item.h"
#include "app/feature/player/data/persisted_playback_queue.h"
#include "app/feature/player/domain/player_queue_mode.h"

using namespace varnette::app;
using namespace varnette::app::testing;

namespace {

// The fields left unset matter too: ITEM_HEX expects field 4 as an empty text, but the other unset
// ones as null. A changed default here changes the expected bytes.
PersistedPlayableItem sampleItem() {
    PersistedPlayableItem item;
    item.aid = 5;
    item.bvid = "BV1x";
    item.title = "T";
    item.author = "A";
    item.cid = 7;
    item.pageTitle = "P1";
    item.replyCount = 12;
    return item;
}

// Fields 0 to 18 by number; replyCount is the last, 18.
#define ITEM_HEX                                                                                   \
    "25 13"                                                                                        \
    "00 01 0000000000001440"                                                                       \
    "01 04 04000000 42563178"                                                                      \
    "02 04 01000000 54"                                                                            \
    "03 04 01000000 41"                                                                            \
    "04 04 00000000"                                                                               \
    "05 01 0000000000001c40"                                                                       \
    "06 00 07 04 02000000 5031"                                                                    \
    "08 00 09 00 0a 00 0b 00 0c 00 0d 00 0e 00 0f 00 10 00 11 00"                                  \
    "12 01 0000000000002840"

} // namespace

// Each record leads with its own type byte: 24 for the mode, 25 for the item, 26 for the queue.
// The mode is stored as a single number from 0 to 2, so reordering the enum would change the
// meaning of queues already stored.
TEST(PersistedQueueAdapters, MatchTheirFixtures) {
    expectRecordFixture(PlayerQueueMode::sequence, "24 00");
    expectRecordFixture(PlayerQueueMode::singleRepeat, "24 01");
    expectRecordFixture(PlayerQueueMode::shuffle, "24 02");
    expectRecordFixture(sampleItem(), ITEM_HEX);

    // The item is nested in the list of field 0 with its own type byte and field count, which is
    // why ITEM_HEX can be reused unchanged. savedAtEpochMs is left unset and is still written, as
    // a null field 5.
    PersistedPlaybackQueue snapshot;
    snapshot.queue = {sampleItem()};
    snapshot.currentQueueIndex = 0;
    snapshot.queueMode = PlayerQueueMode::singleRepeat;
    snapshot.queueSourceLabel = "Q";
    snapshot.resumePositionMs = 1500;
    expectRecordFixture(snapshot, "26 06"
                                  "00 0a 01000000 " ITEM_HEX "01 01 0000000000000000"
                                  "02 24 01"
                                  "03 04 01000000 51"
                                  "04 01 0000000000709740"
                                  "05 00");
}

// Reading is more forgiving than writing: an unknown mode number falls back to sequence, absent
// optional fields take their defaults, and unknown fields are skipped. Only required or mistyped
// fields fail, as the refusal cases further down show.
TEST(PersistedQueueAdapters, ReadTheLenientCases) {
    EXPECT_EQ(decodeRecord<PlayerQueueMode>(fromHex("24 07")), PlayerQueueMode::sequence);

    // No fields at all: an empty queue, no index, sequence, no label, position 0, no time.
    EXPECT_EQ(decodeRecord<PersistedPlaybackQueue>(fromHex("26 00")), PersistedPlaybackQueue());

    // An unknown field 9 with a text is read past; field 4 as a floating-point number.
    PersistedPlaybackQueue expected;
    // The stored number is 2.5; reading it as a whole number of milliseconds drops the fraction.
    expected.resumePositionMs = 2;
    EXPECT_EQ(decodeRecord<PersistedPlaybackQueue>(
                  fromHex("26 03 09 04 02000000 6869 04 02 0000000000000440 00 00")),
              expected);

    // Without field 18 the reply count is absent.
    const QByteArray withoutReplyCount =
        fromHex("25 05 00 01 0000000000001440 01 04 00000000 02 04 00000000 03 04 00000000"
                " 04 04 00000000");
    // Fields 0 to 4 alone make a readable item. Everything from field 5 on may be missing, which
    // keeps shorter records readable.
    const PersistedPlayableItem item = decodeRecord<PersistedPlayableItem>(withoutReplyCount);
    EXPECT_EQ(item.aid, 5);
    EXPECT_EQ(item.replyCount, std::nullopt);

    // Integers beyond 32 bits: the aid (2^40) and the position (2^33) read whole; a current
    // index beyond an int (2^32, -2^32) still lands in the queue.
    for (const char* index : {"000000000000f041", "000000000000f0c1"}) {
        // Both passes run the same checks, so the trace tells which stored index failed.
        SCOPED_TRACE(index);
        const PersistedPlaybackQueue wide = decodeRecord<PersistedPlaybackQueue>(
            fromHex("26 03 00 0a 01000000 25 05 00 01 0000000000007042 01 04 00000000"
                    " 02 04 00000000 03 04 00000000 04 04 00000000 01 01") +
            fromHex(index) + fromHex("04 01 0000000000000042"));
        // The entry is read by index next, so an empty queue has to end the test here.
        ASSERT_EQ(wide.queue.size(), 1);
        EXPECT_EQ(wide.queue[0].aid, qint64(1) << 40);
        EXPECT_EQ(wide.resumePositionMs, qint64(1) << 33);
        // The queue has one entry, so an index far above and one far below both clamp to 0.
        EXPECT_EQ(wide.sanitizedCurrentQueueIndex(), 0);
    }
}

// A message names the record type, the field with its number, and what was expected and found, so
// a bad record can be traced to one field. A wrong element inside a list is reported against the
// list's field.
TEST(PersistedQueueAdapters, RefuseMissingAndMistypedFields) {
    struct Case {
        const char* hex;
        const char* message;
    };
    // The first item has fields 0, 1, 3 and 4 but no title, and unlike the reply count a title is
    // required. The last record announces two fields and ends after one, so it fails for lack of
    // bytes and names no field.
    const Case cases[] = {
        {"25 04 00 01 0000000000001440 01 04 00000000 03 04 00000000 04 04 00000000",
         "PersistedPlayableItem.title (field 2) is missing."},
        {"25 05 00 04 00000000 01 04 00000000 02 04 00000000 03 04 00000000 04 04 00000000",
         "PersistedPlayableItem.aid (field 0): expected number, found text."},
        {"26 01 00 0a 01000000 04 00000000",
         "PersistedPlaybackQueue.queue (field 0): expected a list of PersistedPlayableItem, "
         "found text in it."},
        {"26 01 00 04 00000000",
         "PersistedPlaybackQueue.queue (field 0): expected list, found text."},
        {"26 01 02 01 0000000000000040",
         "PersistedPlaybackQueue.queueMode (field 2): expected PlayerQueueMode, found integer."},
        {"26 02 04 00", "Not enough bytes available."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decodeError(fromHex(c.hex)), QString::fromUtf8(c.message)) << c.hex;
    }
}

// With three entries the valid range is 0 to 2: 9 becomes 2, -4 becomes 0 and 1 stays. An absent
// index stays absent and does not turn into 0.
TEST(PersistedPlaybackQueue, SanitizesTheCurrentIndexIntoTheQueue) {
    PersistedPlaybackQueue snapshot;
    snapshot.queue = {sampleItem(), sampleItem(), sampleItem()};
    const struct {
        std::optional<int> index;
        std::optional<int> expected;
    } cases[] = {{9, 2}, {-4, 0}, {1, 1}, {std::nullopt, std::nullopt}};
    for (const auto& c : cases) {
        snapshot.currentQueueIndex = c.index;
        EXPECT_EQ(snapshot.sanitizedCurrentQueueIndex(), c.expected);
    }
    // An empty queue has no valid position to clamp to, so even a set index comes back absent.
    snapshot.queue.clear();
    snapshot.currentQueueIndex = 1;
    EXPECT_FALSE(snapshot.hasQueue());
    EXPECT_EQ(snapshot.sanitizedCurrentQueueIndex(), std::nullopt);
}

// Absent values print as null. The text has an order of its own: replyCount is the last field by
// number, yet three other fields follow it here.
TEST(PersistedQueueRecords, TextForms) {
    EXPECT_EQ(toString(PlayerQueueMode::singleRepeat), "PlayerQueueMode.singleRepeat");
    const QString item = sampleItem().toString();
    EXPECT_TRUE(item.startsWith("PersistedPlayableItem(aid: 5, bvid: BV1x, "));
    EXPECT_TRUE(item.endsWith(", replyCount: 12, replyCountText: null, publishTimeText: null, "
                              "description: null)"));
    EXPECT_TRUE(PersistedPlaybackQueue().toString().endsWith(
        "queueMode: PlayerQueueMode.sequence, queueSourceLabel: null, resumePositionMs: 0, "
        "savedAtEpochMs: null)"));
}
