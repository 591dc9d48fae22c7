// The stored layout of a recent playback entry (type id 7).
#include "tests/app/feature/record_fixture.h"

#include "app/feature/recent/domain/recent_playback_entry.h"

using namespace varnette::app;
using namespace varnette::app::testing;

// The record holds an empty string as well as an unset optional, so a layout that mixed up the two
// would not match.
TEST(RecentPlaybackEntryAdapter, MatchesItsFixture) {
    expectRecordFixture(RecentPlaybackEntry{5, "", "T", "A", "C", std::nullopt, "P", 1714597710125},
                        "27 08"
                        "00 01 0000000000001440"
                        "01 04 00000000"
                        "02 04 01000000 54"
                        "03 04 01000000 41"
                        "04 04 01000000 43"
                        "05 00"
                        "06 04 01000000 50"
                        "07 01 00d092cc5ff37842");
}

TEST(RecentPlaybackEntryAdapter, OptionalFieldsMayBeMissingRequiredOnesMayNot) {
    // The two optional fields are left out here and must come back unset, while the empty strings
    // stay empty strings.
    const QByteArray withoutOptionals = fromHex("27 06 00 02 00000000000014c0 01 04 00000000"
                                                " 02 04 00000000 03 04 00000000 04 04 00000000"
                                                " 07 01 0000000000000840");
    EXPECT_EQ(decodeRecord<RecentPlaybackEntry>(withoutOptionals),
              (RecentPlaybackEntry{-5, "", "", "", "", std::nullopt, std::nullopt, 3}));
    // The error names the record, the field and its number, so a bad entry can be traced.
    EXPECT_EQ(decodeError(fromHex("27 01 00 01 0000000000001440")),
              "RecentPlaybackEntry.bvid (field 1) is missing.");
    // The input ends too early, so reading fails before a missing field can be reported.
    EXPECT_EQ(decodeError(fromHex("27 09 00 01 0000000000001440")), "Not enough bytes available.");
    EXPECT_TRUE(RecentPlaybackEntry{}.toString().startsWith("RecentPlaybackEntry(aid: 0, "));
}
