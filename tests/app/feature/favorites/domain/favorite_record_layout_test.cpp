// The favourites records keep their texts packed and their numbers narrowed: every field must
// read back as it was set, through a copy, an edit of another field, the store and the export.
#include "tests/app/feature/record_fixture.h"

#include "app/feature/favorites/domain/favorite_entry.h"
#include "app/feature/favorites/domain/favorite_membership.h"

#include <limits>
#include <optional>

using namespace varnette::app;
using namespace varnette::app::testing;
using varnette::time::DateTime;

namespace {

// Builds favourite entries and memberships from tables of awkward values and checks that each
// field survives every form the record takes. An entry case goes through layoutEntryOf, which
// calls the setters, and expectLayoutEntryFields, which compares the getters with the case. The
// same comparison runs after a copy, a trip through encodeValue and decodeValue, a JSON trip and
// two edits, so a failure names the step that lost the value. Memberships take the store and JSON
// trips with ids that do and do not follow from their two parts.
struct LayoutEntryCase {
    const char* name;
    QString itemId;
    qint64 aid;
    FavoriteEntryTexts texts;
    std::optional<qint64> cid;
    std::optional<int> page;
    DateTime createdAt;
    DateTime updatedAt;
};

// Goes through the setters one at a time, with the item id set before the bvid, so the finished
// entry also shows that a later setter leaves the earlier fields alone.
FavoriteEntry layoutEntryOf(const LayoutEntryCase& c) {
    FavoriteEntry entry;
    entry.setItemId(c.itemId);
    entry.setAid(c.aid);
    entry.setBvid(c.texts.bvid);
    entry.setTitle(c.texts.title);
    entry.setAuthor(c.texts.author);
    entry.setCoverUrl(c.texts.coverUrl);
    entry.setPageTitle(c.texts.pageTitle);
    entry.setDurationText(c.texts.durationText);
    entry.setCid(c.cid);
    entry.setPage(c.page);
    entry.setCreatedAt(c.createdAt);
    entry.setUpdatedAt(c.updatedAt);
    return entry;
}

void expectLayoutEntryFields(const FavoriteEntry& entry, const LayoutEntryCase& c,
                             const char* after) {
    // The checks below are non-fatal and shared by six steps of six cases; the trace puts the case
    // and the step into each failure.
    SCOPED_TRACE(std::string(c.name) + " after " + after);
    EXPECT_EQ(entry.itemId(), c.itemId);
    EXPECT_EQ(entry.aid(), c.aid);
    EXPECT_EQ(entry.bvid(), c.texts.bvid);
    // The view is compared apart from bvid(), since the two getters may reach the text by
    // different ways.
    EXPECT_EQ(entry.bvidView(), c.texts.bvid);
    EXPECT_EQ(entry.title(), c.texts.title);
    EXPECT_EQ(entry.author(), c.texts.author);
    EXPECT_EQ(entry.coverUrl(), c.texts.coverUrl);
    EXPECT_EQ(entry.pageTitle(), c.texts.pageTitle);
    EXPECT_EQ(entry.durationText(), c.texts.durationText);
    EXPECT_EQ(entry.cid(), c.cid);
    EXPECT_EQ(entry.page(), c.page);
    EXPECT_EQ(entry.createdAt(), c.createdAt);
    // The UTC flag has its own check, so a lost flag shows up whether or not comparing two
    // DateTime values takes it into account.
    EXPECT_EQ(entry.createdAt().isUtc(), c.createdAt.isUtc());
    EXPECT_EQ(entry.updatedAt(), c.updatedAt);
    EXPECT_EQ(entry.updatedAt().isUtc(), c.updatedAt.isUtc());
}

const DateTime kLayoutLocal = DateTime::fromMicrosecondsSinceEpoch(1714597710125000, false);
// Midnight UTC at the start of year 1, a large negative count: a narrowed or unsigned time field
// would not bring it back.
const DateTime kLayoutUtc = DateTime::fromMicrosecondsSinceEpoch(-62135596800000000, true);

} // namespace

TEST(FavoriteRecordLayout, EveryEntryFieldReadsBackAsSet) {
    // 70,000 UTF-16 units, above the 65,535 that a 16-bit length can hold; cut to 16 bits the
    // length would read 4,464.
    const QString longTitle = QString(70000, QChar(u'长'));
    const QString cover = QStringLiteral("http://i0.hdslb.com/bfs/archive/0f1e2d.jpg");
    // The first three cases vary how the bvid relates to the item id: contained in it, different
    // from it, and a mere beginning of the one in it. In the third, "BV1xx" must not come back as
    // "BV1xx411c7mD". Empty and absent optional texts are kept apart too: a page title of "" has
    // to differ from std::nullopt, and a cid or page of 0 from an absent one.
    const LayoutEntryCase cases[] = {
        {"a bvid that the item id holds",
         "bvid:BV1xx411c7mD:cid:7",
         170001,
         {"BV1xx411c7mD", "夏天的风 (Live)", "某位UP主", cover, "第二部分 ☆", "3:25"},
         7,
         2,
         kLayoutLocal,
         kLayoutUtc},
        {"a bvid apart from the item id",
         "bvid:BVother",
         1,
         {"BV1xx411c7mD", "t", "a", cover, std::nullopt, std::nullopt},
         std::nullopt,
         std::nullopt,
         kLayoutUtc,
         kLayoutLocal},
        {"a bvid that is the start of the item id's",
         "bvid:BV1xx411c7mD",
         1,
         {"BV1xx", "t", "a", "", std::nullopt, std::nullopt},
         std::nullopt,
         std::nullopt,
         kLayoutUtc,
         kLayoutUtc},
        {"no bvid, an item id by aid",
         "aid:42:cid:9",
         42,
         {"", "", "", "cover.jpg", "", ""},
         0,
         0,
         kLayoutLocal,
         kLayoutLocal},
        {"empty texts apart from absent ones, extreme numbers",
         "",
         std::numeric_limits<qint64>::min(),
         {"", "", "", "http://h/", "", std::nullopt},
         std::numeric_limits<qint64>::max(),
         std::numeric_limits<int>::min(),
         kLayoutUtc,
         kLayoutUtc},
        {"texts past 65,535 characters",
         "bvid:BV1:cid:1",
         3,
         {"BV1", longTitle, longTitle, cover + longTitle, longTitle, "9:99"},
         1,
         1,
         kLayoutLocal,
         kLayoutUtc},
    };
    for (const LayoutEntryCase& c : cases) {
        const FavoriteEntry entry = layoutEntryOf(c);
        expectLayoutEntryFields(entry, c, "setting each field");
        const FavoriteEntry copy = entry;
        expectLayoutEntryFields(copy, c, "a copy");
        const BoxValue stored = decodeValue(encodeValue(BoxValue::recordOf(entry)));
        // recordAs gives a pointer that the next lines dereference, so a null one has to end the
        // test here.
        ASSERT_NE(stored.recordAs<FavoriteEntry>(), nullptr) << c.name;
        expectLayoutEntryFields(*stored.recordAs<FavoriteEntry>(), c, "the store");
        EXPECT_EQ(*stored.recordAs<FavoriteEntry>(), entry) << c.name;
        expectLayoutEntryFields(FavoriteEntry::fromJson(entry.toJson()), c, "the export");

        // An edit of one text, or of the item id, leaves every other field as it was.
        FavoriteEntry edited = entry;
        // The edits run on a copy and add up: `changed` follows `edited` step by step, so the
        // second comparison expects the new title and the new item id together.
        edited.setTitle(QStringLiteral("改过的"));
        LayoutEntryCase changed = c;
        changed.texts.title = QStringLiteral("改过的");
        expectLayoutEntryFields(edited, changed, "an edit of the title");
        // The new id changes how it relates to the bvid. "bvid:BVother" becomes
        // "bvid:BV1xx411c7mD", which now holds the entry's bvid, while an empty bvid leaves just
        // "bvid:". The bvid must read the same before and after.
        edited.setItemId(QStringLiteral("bvid:") + c.texts.bvid);
        changed.itemId = QStringLiteral("bvid:") + c.texts.bvid;
        expectLayoutEntryFields(edited, changed, "an edit of the item id");
    }
}

TEST(FavoriteRecordLayout, EveryMembershipFieldReadsBackAsSet) {
    struct Case {
        const char* name;
        QString id;
        QString collectionId;
        QString itemId;
        DateTime addedAt;
    };
    // The id is given apart from its two parts, so it need not be their joined form.
    // "custom_1::a::b" shows why the joint cannot simply be searched for: a split at the first
    // "::" would give "custom_1" and "a::b" in place of "custom_1::a" and "b". "b::a" has the
    // right parts and length in the wrong order, and must be kept as given.
    const Case cases[] = {
        {"an id made of both", "liked::bvid:BV1x:cid:7", "liked", "bvid:BV1x:cid:7", kLayoutLocal},
        {"a collection id holding the joint", "custom_1::a::b", "custom_1::a", "b", kLayoutUtc},
        {"non-ASCII ids", "收藏::歌", "收藏", "歌", kLayoutUtc},
        {"empty ids", "::", "", "", kLayoutLocal},
        {"an id not made of them", "x::y", "liked", "bvid:BV1x", kLayoutUtc},
        {"an id of the other order", "b::a", "a", "b", kLayoutLocal},
        {"an empty id", "", "c", "i", kLayoutUtc},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FavoriteMembership made(c.id, c.collectionId, c.itemId, c.addedAt);
        const BoxValue stored = decodeValue(encodeValue(BoxValue::recordOf(made)));
        // The loop below dereferences this pointer along with the other two.
        ASSERT_NE(stored.recordAs<FavoriteMembership>(), nullptr);
        const FavoriteMembership exported = FavoriteMembership::fromJson(made.toJson());
        // The original, the stored and the exported record go through the same checks; all three
        // objects live until the end of the pass, so the pointers stay valid.
        for (const FavoriteMembership* membership :
             {&made, stored.recordAs<FavoriteMembership>(), &exported}) {
            EXPECT_EQ(membership->id(), c.id);
            EXPECT_EQ(membership->idView(), c.id);
            EXPECT_EQ(membership->collectionId(), c.collectionId);
            EXPECT_EQ(membership->collectionIdView(), c.collectionId);
            EXPECT_EQ(membership->itemId(), c.itemId);
            EXPECT_EQ(membership->itemIdView(), c.itemId);
            EXPECT_EQ(membership->addedAt(), c.addedAt);
            EXPECT_EQ(membership->addedAt().isUtc(), c.addedAt.isUtc());
            EXPECT_EQ(*membership, made);
        }
    }
}
