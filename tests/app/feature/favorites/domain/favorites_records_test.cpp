// The favourites' JSON forms and the queries of the favourites snapshot.
#include "app/feature/favorites/domain/favorites_state.h"
#include "platform/json/json_errors.h"
#include "platform/json/json_reader.h"
#include "platform/json/json_writer.h"
#include "tests/app/feature/favorites/favorites_fixture.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace varnette::app;
using namespace varnette::app::testing;
namespace json = varnette::json;
using varnette::time::DateTime;

namespace {

// Checks the exact JSON text of the favourites records, which malformed values their readers
// refuse, and what a favourites snapshot answers about its lists. The JSON tests start from one
// valid entry, favoritesJsonEntry, and entryJsonWith changes a single key of it, so a refusal can
// be put down to that key. The snapshot tests fill FavoritesState by hand and need no store.
// localAt dereferences the parse result unchecked, so it must be given a valid ISO text; one
// ending in Z gives a UTC time.
DateTime localAt(const char* text) {
    return *DateTime::parseIso8601(QString::fromLatin1(text));
}

// The test item comes with page 1 and a page title; both are cleared so that the written form has
// to show nulls. The two times differ in precision, milliseconds against microseconds, which lets
// one entry cover both lengths of fraction.
FavoriteEntry favoritesJsonEntry() {
    FavoriteEntry entry = FavoriteEntry::fromPlayableItem(favoritesTestItem("BV1x"),
                                                          localAt("2024-05-01T21:08:30.125"));
    entry.setPage(std::nullopt);
    entry.setPageTitle(std::nullopt);
    entry.setUpdatedAt(localAt("2024-05-01T21:08:30.125406"));
    return entry;
}

// An entry's JSON with one member replaced (or removed, for an undefined value).
json::Value entryJsonWith(const QString& key, std::optional<json::Value> value) {
    json::Value form = favoritesJsonEntry().toJson();
    // An engaged optional may itself hold JSON null: passing nullptr writes "key":null, while
    // std::nullopt takes the key out. The tests below rely on the two being different.
    if (value) {
        form.asObject().insert(key, *value);
    } else {
        form.asObject().remove(key);
    }
    return form;
}

} // namespace

TEST(FavoritesJson, WritesEveryKeyInFieldOrderWithNullsAndReadsBack) {
    const FavoriteEntry entry = favoritesJsonEntry();
    // Compared as text, because comparing parsed values would not notice a change of key order or
    // of the digits in a time: ".125" stays at three digits and ".125406" keeps six.
    EXPECT_EQ(json::writeCompact(entry.toJson()),
              R"({"itemId":"bvid:BV1x:cid:7","aid":100,"bvid":"BV1x","title":"歌 BV1x",)"
              R"("author":"作者","coverUrl":"https://i0.hdslb.com/BV1x.jpg","cid":7,"page":null,)"
              R"("pageTitle":null,"durationText":"3:25","createdAt":"2024-05-01T21:08:30.125",)"
              R"("updatedAt":"2024-05-01T21:08:30.125406"})");
    // Goes through the written text and the parser, where the collection and membership below are
    // read back straight from the JSON value.
    EXPECT_EQ(FavoriteEntry::fromJson(json::parse(json::writeCompact(entry.toJson()))), entry);

    const FavoriteCollection liked = FavoriteCollection::liked(localAt("2024-05-01T21:08:30.125"));
    EXPECT_EQ(json::writeCompact(liked.toJson()),
              R"({"id":"liked","name":"我喜欢","isSystem":true,)"
              R"("createdAt":"2024-05-01T21:08:30.125","updatedAt":"2024-05-01T21:08:30.125"})");
    EXPECT_EQ(FavoriteCollection::fromJson(liked.toJson()), liked);

    // This time is in UTC and has no fraction; it is written with ".000" and a closing Z, unlike
    // the local times above.
    const FavoriteMembership membership =
        FavoriteMembership::create("liked", entry.itemId(), localAt("2024-05-01T21:08:30Z"));
    EXPECT_EQ(json::writeCompact(membership.toJson()),
              R"({"id":"liked::bvid:BV1x:cid:7","collectionId":"liked",)"
              R"("itemId":"bvid:BV1x:cid:7","addedAt":"2024-05-01T21:08:30.000Z"})");
    EXPECT_EQ(FavoriteMembership::fromJson(membership.toJson()), membership);
}

TEST(FavoritesJson, ReadsNumbersLenientlyWithinRangeAndRefusesTheRest) {
    // Any number is cut toward zero; null or a missing key is an absent cid or page.
    EXPECT_EQ(FavoriteEntry::fromJson(entryJsonWith("aid", 12.9)).aid(), 12);
    // Tells cutting toward zero from rounding down, which would give -13.
    EXPECT_EQ(FavoriteEntry::fromJson(entryJsonWith("aid", -12.9)).aid(), -12);
    EXPECT_EQ(FavoriteEntry::fromJson(entryJsonWith("cid", nullptr)).cid(), std::nullopt);
    EXPECT_EQ(FavoriteEntry::fromJson(entryJsonWith("cid", std::nullopt)).cid(), std::nullopt);
    EXPECT_EQ(FavoriteEntry::fromJson(entryJsonWith("page", 2.0)).page(), 2);
    EXPECT_EQ(FavoriteEntry::fromJson(entryJsonWith("pageTitle", std::nullopt)).pageTitle(),
              std::nullopt);

    const double infinity = std::numeric_limits<double>::infinity();
    // A signed 64-bit aid ends near 9.22e18, so 9.3e18 is just past it, and 3e9 is past the
    // 2,147,483,647 of a 32-bit page. Text is not turned into a number, even "12". A null is
    // refused for aid and title, though cid, page and pageTitle may be null; pageTitle still has
    // to be text when it is there.
    const struct {
        const char* key;
        json::Value value;
    } refused[] = {
        {"aid", "12"},    {"aid", std::nan("")}, {"aid", infinity},
        {"aid", 9.3e18}, // beyond 64 bits
        {"aid", -1e19},   {"aid", nullptr},      {"cid", -infinity},
        {"cid", 1e300},   {"page", 3e9}, // beyond the page's 32 bits
        {"pageTitle", 3}, {"title", nullptr},    {"bvid", 5},
    };
    for (const auto& [key, value] : refused) {
        // JSON has no notation for NaN or infinity, so the failure message puts a plain text in
        // their place before writing the value.
        EXPECT_THROW(FavoriteEntry::fromJson(entryJsonWith(QString::fromLatin1(key), value)),
                     json::TypeError)
            << key << " = "
            << json::writeCompact(value.isDouble() && !std::isfinite(value.asDouble())
                                      ? json::Value("non-finite")
                                      : value)
                   .toStdString();
    }
    // A missing title is refused like a null one, while a missing pageTitle above reads as absent.
    EXPECT_THROW(FavoriteEntry::fromJson(entryJsonWith("title", std::nullopt)), json::TypeError);
    // The value has the right type, a string, but is no time: that is a FormatError, not the
    // TypeError of the cases above.
    EXPECT_THROW(FavoriteEntry::fromJson(entryJsonWith("createdAt", "yesterday")),
                 json::FormatError);

    json::Value collection = FavoriteCollection::liked().toJson();
    // The text "true" is not taken for the boolean.
    collection.asObject().insert(QStringLiteral("isSystem"), "true");
    EXPECT_THROW(FavoriteCollection::fromJson(collection), json::TypeError);
    EXPECT_THROW(FavoriteMembership::fromJson(json::Value(json::Array{})), json::TypeError);
}

TEST(FavoritesState, AnswersItsQueriesFromTheLists) {
    const PlayableItem song = favoritesTestItem("BVsong");
    const PlayableItem gone = favoritesTestItem("BVgone");
    FavoritesState state;
    state.collections = {FavoriteCollection::liked(favoritesTestTime(0)),
                         {"custom_1", "歌单", false, favoritesTestTime(0), favoritesTestTime(0)}};
    // In the store's key order, as a loaded state holds them.
    state.entries = {
        FavoriteEntry::fromPlayableItem(favoritesTestItem("BVnew"), favoritesTestTime(0)),
        FavoriteEntry::fromPlayableItem(song, favoritesTestTime(0))};
    state.memberships = {
        // Its entry is missing: counted, not listed.
        FavoriteMembership::create("custom_1", gone.stableId(), favoritesTestTime(2)),
        FavoriteMembership::create("custom_1", "bvid:BVnew:cid:7", favoritesTestTime(3)),
        FavoriteMembership::create("custom_1", song.stableId(), favoritesTestTime(1)),
        FavoriteMembership::create("liked", song.stableId(), favoritesTestTime(1)),
    };

    // Three memberships name custom_1, and the count includes the one whose entry is missing; the
    // list below drops it and has two.
    EXPECT_EQ(state.itemCountForCollection("custom_1"), 3);
    const QList<FavoriteEntry> items = state.itemsForCollection("custom_1");
    ASSERT_EQ(items.size(), 2);
    // BVnew was added at second 3 and the song at second 1, so the order comes from the
    // memberships' times. Both entries have the same creation time, which could not decide it.
    EXPECT_EQ(items[0].itemId(), "bvid:BVnew:cid:7"); // most recently added first
    EXPECT_EQ(items[1].itemId(), song.stableId());

    EXPECT_TRUE(state.isLiked(song));
    // The whole stable id counts: another page of the same video is not liked.
    EXPECT_FALSE(state.isLiked(favoritesTestItem("BVsong", 8)));
    // Membership alone answers this, so an item with no entry still counts as contained.
    EXPECT_TRUE(state.containsItemInCollection("custom_1", gone));
    EXPECT_FALSE(state.hasCollection("custom_2"));
    EXPECT_EQ(state.collectionsForItem(song).size(), 2);
    // Liked comes first, as in the collections list, although the memberships name custom_1 first.
    EXPECT_EQ(state.collectionsForItem(song).first().id, "liked");

    // A snapshot with no collections still hands out a complete liked collection, so callers need
    // not handle its absence.
    FavoritesState withoutLiked;
    EXPECT_EQ(withoutLiked.likedCollection().id, "liked");
    EXPECT_EQ(withoutLiked.likedCollection().name, "我喜欢");
    EXPECT_TRUE(withoutLiked.likedCollection().isSystem);
}

TEST(FavoritesState, TellsWhetherTheFirstPageOfAVideoIsLiked) {
    // With an empty bvid the video can be told by its aid alone; 555 sets it apart from the other
    // items, which all have aid 100.
    PlayableItem byAid = favoritesTestItem("", 9, 1);
    byAid.aid = 555;
    const PlayableItem secondPage = favoritesTestItem("BVtwo", 20, 2);
    const PlayableItem noPage = favoritesTestItem("BVnopage", 30, std::nullopt);
    FavoritesState state;
    // This item has an entry and a membership, but in custom_1: a lookup that stopped at the entry
    // would wrongly call it liked.
    const PlayableItem onlyInMine = favoritesTestItem("BVmine");
    // In key order, as a loaded state holds them.
    for (const PlayableItem& item :
         {byAid, secondPage, noPage, favoritesTestItem("BVone"), onlyInMine}) {
        state.entries.append(FavoriteEntry::fromPlayableItem(item, favoritesTestTime(0)));
        state.memberships.append(
            FavoriteMembership::create(item.bvid == onlyInMine.bvid ? "custom_1" : "liked",
                                       item.stableId(), favoritesTestTime(0)));
    }
    // The loop appends in an order chosen for reading. Both lists are sorted here, entries by item
    // id and memberships by their own id, because the queries are tested against the order a
    // loaded state has.
    std::sort(
        state.entries.begin(), state.entries.end(),
        [](const FavoriteEntry& a, const FavoriteEntry& b) { return a.itemId() < b.itemId(); });
    std::sort(
        state.memberships.begin(), state.memberships.end(),
        [](const FavoriteMembership& a, const FavoriteMembership& b) { return a.id() < b.id(); });

    // A bvid, when given, decides alone: aid 555 is liked, yet {555, "BVother"} is not. Likewise
    // aid 100 belongs to the liked BVone, but does not help BVtwo or BVnopage. "BVon" guards
    // against a search by prefix that would stop at "BVone".
    const struct {
        qint64 aid;
        const char* bvid;
        bool liked;
    } cases[] = {
        {0, "", false},                                  // no identity
        {0, "BVone", true},                              // by bvid
        {555, "", true},                                 // without a bvid, by aid
        {555, "BVother", false},  {100, "BVtwo", false}, // only page 2 is liked
        {100, "BVnopage", false},                        // an absent page is not page 1
        {0, "BVon", false},                              // a bvid that begins a liked one's
        {0, "BVmine", false},                            // held, but not liked
    };
    for (const auto& [aid, bvid, liked] : cases) {
        EXPECT_EQ(state.isLikedVideoPage(aid, QString::fromLatin1(bvid)), liked)
            << aid << " " << bvid;
    }
}
