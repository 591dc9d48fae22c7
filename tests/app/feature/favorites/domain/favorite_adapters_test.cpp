// The stored layouts of the favourites records (type ids 1 to 3).
#include "tests/app/feature/record_fixture.h"

#include "app/feature/favorites/domain/favorite_collection.h"
#include "app/feature/favorites/domain/favorite_entry.h"
#include "app/feature/favorites/domain/favorite_membership.h"

using namespace varnette::app;
using namespace varnette::app::testing;
using varnette::time::DateTime;

namespace {

// 2024-05-01T21:08:30.125Z is 00d092cc5ff37842 as float64; one second later 0050d1cc5ff37842.
const DateTime kLocal = DateTime::fromMillisecondsSinceEpoch(1714597710125, false);
// A second, different date lets the collection's fixture show a swap of its two date fields.
const DateTime kLocalLater = DateTime::fromMillisecondsSinceEpoch(1714597711125, false);

// Every field but the page title is set, so the fixture covers an absent optional field as well.
// Both dates are equal here; the collection's fixture tells its dates apart.
FavoriteEntry sampleEntry() {
    FavoriteEntry entry;
    entry.setItemId("bvid:BV1x:cid:7");
    entry.setAid(170001);
    entry.setBvid("BV1x");
    entry.setTitle("Song");
    entry.setAuthor("Up");
    entry.setCoverUrl("http://c/1.jpg");
    entry.setCid(7);
    entry.setPage(2);
    entry.setDurationText("3:25");
    entry.setCreatedAt(kLocal);
    entry.setUpdatedAt(kLocal);
    return entry;
}

// The second byte is the number of fields: 0c is twelve, for the indexes 00 to 0b. Indexes follow
// the stored layout and not the order of the setters above, so cid and page come after the dates.
// Changing an index breaks the reading of records already stored.
const char* const kEntryHex = "22 0c"
                              "00 04 0f000000 627669643a425631783a6369643a37" // itemId
                              "01 01 0000000088c00441"                        // aid 170001
                              "02 04 04000000 42563178"                       // bvid
                              "03 04 04000000 536f6e67"                       // title
                              "04 04 02000000 5570"                           // author
                              "05 04 0e000000 687474703a2f2f632f312e6a7067"   // coverUrl
                              "06 04 04000000 333a3235"                       // durationText
                              "07 12 00d092cc5ff37842 00"                     // createdAt, local
                              "08 12 00d092cc5ff37842 00"                     // updatedAt
                              "09 01 0000000000001c40"                        // cid 7
                              "0a 01 0000000000000040"                        // page 2
                              "0b 00";                                        // pageTitle absent

} // namespace

TEST(FavoriteAdapters, MatchTheirFixtures) {
    // The two dates differ by one second, and both end in 00 because they are local.
    expectRecordFixture(FavoriteCollection{"liked", "我喜欢", true, kLocal, kLocalLater},
                        "21 05"
                        "00 04 05000000 6c696b6564"
                        "01 04 09000000 e68891e5969ce6aca2"
                        "02 03 01"
                        "03 12 00d092cc5ff37842 00"
                        "04 12 0050d1cc5ff37842 00");
    expectRecordFixture(sampleEntry(), kEntryHex);
    // The date is passed as UTC, which changes only its last byte: 01 here against 00 for the same
    // moment in local time. The membership also stores its own id next to the two ids it is joined
    // from.
    expectRecordFixture(FavoriteMembership::create("liked", "bvid:BV1x", kLocal.toUtc()),
                        "23 04"
                        "00 04 10000000 6c696b65643a3a627669643a42563178"
                        "01 04 05000000 6c696b6564"
                        "02 04 09000000 627669643a42563178"
                        "03 12 00d092cc5ff37842 01");
}

TEST(FavoriteAdapters, ReadByIndexSkippingUnknownOnesAndTakingAnyNumber) {
    // Pairs out of order, an unknown index 40, a repeated index (the later wins), aid as a
    // floating-point number, and the optional fields left out.
    const QByteArray bytes = fromHex("22 0b"
                                     "28 04 01000000 3f"
                                     "03 04 01000000 3f"
                                     "00 04 01000000 69"
                                     "01 02 cdcccccccc0c2840" // 12.025
                                     "02 04 00000000"
                                     "03 04 01000000 74"
                                     "04 04 00000000"
                                     "05 04 00000000"
                                     "07 12 00d092cc5ff37842 00"
                                     "08 12 00d092cc5ff37842 00"
                                     "09 00");
    // Only what the bytes determine is set: title is "t" from the second of the two values at
    // index 03, and aid is 12 because 12.025 loses its fraction. The remaining fields keep the
    // defaults of a new entry, so the optional fields that were left out have to decode to those.
    FavoriteEntry expected;
    expected.setItemId("i");
    expected.setAid(12);
    expected.setTitle("t");
    expected.setCreatedAt(kLocal);
    expected.setUpdatedAt(kLocal);
    EXPECT_EQ(decodeRecord<FavoriteEntry>(bytes), expected);
}

TEST(FavoriteAdapters, AMissingOrMistypedRequiredFieldFails) {
    struct Case {
        const char* hex;
        const char* message;
    };
    // The messages name the record, the field and its index. In the fourth case only itemId is
    // present, yet just aid is reported: the first missing field ends the decoding. In the last
    // case the bytes stop inside a value, so the reader fails before any field can be checked.
    const Case cases[] = {
        {"21 04 00 04 01000000 6c 01 04 00000000 02 03 01 03 12 00d092cc5ff37842 00",
         "FavoriteCollection.updatedAt (field 4) is missing."},
        {"21 05 00 04 01000000 6c 01 04 00000000 02 04 04000000 74727565"
         " 03 12 00d092cc5ff37842 00 04 12 00d092cc5ff37842 00",
         "FavoriteCollection.isSystem (field 2): expected boolean, found text."},
        {"23 04 00 04 00000000 01 00 02 04 00000000 03 12 00d092cc5ff37842 00",
         "FavoriteMembership.collectionId (field 1): expected text, found null."},
        {"22 01 00 04 01000000 78", "FavoriteEntry.aid (field 1) is missing."},
        {"22 02 00 04", "Not enough bytes available."},
    };
    for (const Case& c : cases) {
        // The whole message is compared, and the hex text is printed to show which case failed.
        EXPECT_EQ(decodeError(fromHex(c.hex)), QString::fromUtf8(c.message)) << c.hex;
    }
}

TEST(FavoriteRecords, TextFormsAndHelpers) {
    // The factory supplies the id, the system flag and one date for both fields, so callers pass
    // nothing but the time.
    const FavoriteCollection liked = FavoriteCollection::liked(kLocal);
    EXPECT_TRUE(liked.isLikedCollection());
    EXPECT_TRUE(liked.isSystem);
    EXPECT_EQ(liked.createdAt, liked.updatedAt);
    EXPECT_EQ(FavoriteMembership::create("c", "i", kLocal).id(), "c::i");
    // Converted to UTC so that the expected text doesn't depend on the time zone of the machine
    // running the test.
    EXPECT_TRUE(FavoriteMembership::create("c", "i", kLocal.toUtc())
                    .toString()
                    .startsWith("FavoriteMembership(id: c::i, collectionId: c, itemId: i, "
                                "addedAt: 2024-05-01T21:08:30.125Z"));
    const QString entry = sampleEntry().toString();
    // The entry's dates are local, so the test compares only stretches of the text without them.
    EXPECT_TRUE(entry.startsWith("FavoriteEntry(itemId: bvid:BV1x:cid:7, aid: 170001, "));
    // An absent page title is printed as null, not left out.
    EXPECT_TRUE(entry.contains(", cid: 7, page: 2, pageTitle: null, durationText: 3:25, "));
}
