// Reading a transfer file: what fails and how, and how the favourites are cleaned.
#include "app/feature/setting/data/transfer_file_reader.h"
#include "app/feature/setting/domain/app_transfer_exception.h"
#include "platform/json/json_errors.h"
#include "tests/app/feature/setting/transfer_json_support.h"

#include <gtest/gtest.h>

namespace varnette::app::testing {
namespace {

// Feeds transfer files held in memory to parseTransferBytes and checks the kind of failure, the
// settings kept, and the favourites left after cleaning. One test walks a table of literal files;
// the others build bundles with the JSON helpers or pass a minimal literal. The clock given to the
// parser stands still, so a time the parser fills in itself can be compared exactly.
time::DateTime readerNow() {
    return time::DateTime::fromMicrosecondsSinceEpoch(1714564800000000, false);
}

// Hands over the clock as a function, not a value; the liked collection expected in the last test
// is built from the same one.
ParsedTransfer readTransfer(const QByteArray& bytes) {
    return parseTransferBytes(bytes, readerNow);
}

// What a case expects: format and type stand for the two json exceptions, transfer for an
// AppTransferException, none for a parse that returns.
enum class Failure { none, format, type, transfer };

struct ReadCase {
    const char* name;
    QByteArray bytes;
    // Decides how the case is checked; message is compared only for transfer and stays empty
    // otherwise.
    Failure failure;
    QString message; // of an AppTransferException
};

TEST(TransferFileReaderTest, FilesThatCannotBeReadFailWithTheirOwnKindOfError) {
    const ReadCase cases[] = {
        {"not UTF-8", QByteArray("{\"a\": \"\xff\"}"), Failure::format, {}},
        {"not JSON", "{\"schemaVersion\": ", Failure::format, {}},
        // An empty object is an older favourites bundle without "exportedAt".
        {"empty object", "{}", Failure::type, {}},
        {"top-level array", "[]", Failure::transfer, QStringLiteral("导入文件格式不正确。")},
        {"text version",
         R"({"schemaVersion": "2", "exportedAt": "2024-05-01T12:00:00.000Z", "favorites": {}})",
         Failure::type,
         {}},
        {"bad date", R"({"exportedAt": "yesterday", "favorites": {}})", Failure::format, {}},
        {"list favourites",
         R"({"exportedAt": "2024-05-01T12:00:00.000Z", "favorites": []})",
         Failure::type,
         {}},
        {"number setting",
         R"({"exportedAt": "2024-05-01T12:00:00.000Z", "favorites": {"exportedAt": "2024-05-01T12:00:00.000Z"}, "settings": {"themeMode": 1}})",
         Failure::type,
         {}},
        {"element not an object",
         R"({"exportedAt": "2024-05-01T12:00:00.000Z", "entries": [1]})",
         Failure::type,
         {}},
        {"outer version 3",
         R"({"schemaVersion": 3, "exportedAt": "2024-05-01T12:00:00.000Z", "favorites": {"exportedAt": "2024-05-01T12:00:00.000Z"}})",
         Failure::transfer, QStringLiteral("暂不支持版本 3 的导入文件。")},
        {"favourites-only version 2",
         R"({"schemaVersion": 2, "exportedAt": "2024-05-01T12:00:00.000Z"})", Failure::transfer,
         QStringLiteral("暂不支持版本 2 的导入文件。")},
        {"outer without version",
         R"({"exportedAt": "2024-05-01T12:00:00.000Z", "favorites": {"exportedAt": "2024-05-01T12:00:00.000Z"}})",
         Failure::none,
         {}},
        {"inner version 7 is not checked",
         R"({"schemaVersion": 2.5, "exportedAt": "2024-05-01T12:00:00.000Z", "favorites": {"schemaVersion": 7, "exportedAt": "2024-05-01T12:00:00.000Z"}})",
         Failure::none,
         {}},
        {"favourites-only without version",
         R"({"exportedAt": "2024-05-01T12:00:00.000Z"})",
         Failure::none,
         {}},
    };
    for (const ReadCase& c : cases) {
        // The cases share the same expectation lines, so the name is what tells a failing one
        // apart.
        SCOPED_TRACE(c.name);
        switch (c.failure) {
        case Failure::none:
            EXPECT_NO_THROW(readTransfer(c.bytes));
            break;
        case Failure::format:
            EXPECT_THROW(readTransfer(c.bytes), json::FormatError);
            break;
        case Failure::type:
            EXPECT_THROW(readTransfer(c.bytes), json::TypeError);
            break;
        case Failure::transfer:
            // EXPECT_THROW would check only the type; catching the exception gives access to its
            // message.
            try {
                readTransfer(c.bytes);
                // Reached only if the parse returned. Without this line a missing exception would
                // let the case pass.
                ADD_FAILURE() << "no failure";
            } catch (const AppTransferException& error) {
                EXPECT_EQ(error.message(), c.message);
            }
            break;
        }
    }
}

// The file names the audio quality before the theme mode and the expected value has them the other
// way round. The hotkeys and the password are valid text settings too, yet must be left out.
TEST(TransferFileReaderTest, OnlyTheSixTransferredSettingsAreKeptInTheirOrder) {
    const ParsedTransfer parsed = readTransfer(transferBundleJson(
        {}, {}, {},
        R"({"desktop.hotkeys": "[]", "player.audio_quality_preference": "hires", "webdav.password": "x", "themeMode": "dark"})"));
    const TransferSettings expected{{"themeMode", "dark"},
                                    {"player.audio_quality_preference", "hires"}};
    EXPECT_EQ(parsed.settings, expected);
    // An older file carries none.
    EXPECT_TRUE(readTransfer(R"({"exportedAt": "2024-05-01T12:00:00.000Z"})").settings.empty());
}

// Traced through: custom_1 has a blank name and goes, its membership goes with it, and
// "only-blank", held by nothing else, follows. The entry " kept " becomes "kept", so the
// membership naming "kept" finds it and the one naming " kept " does not. The last membership
// names a collection the file lacks. Two collections, one entry and one membership remain.
TEST(TransferFileReaderTest, CleaningDropsUnnamedCollectionsAndWhatOnlyTheyHeld) {
    const ParsedTransfer parsed = readTransfer(transferBundleJson(
        {transferCollectionJson("custom_1", "   "), transferCollectionJson("custom_2", "  夜曲  "),
         transferCollectionJson("liked", "whatever")},
        {transferEntryJson("only-blank"), transferEntryJson(" kept ")},
        {transferMembershipJson("custom_1", "only-blank"),
         transferMembershipJson("custom_2", "kept"),
         // Entry ids are trimmed, membership item ids are not.
         transferMembershipJson("custom_2", " kept "), transferMembershipJson("gone", "kept")}));
    const FavoritesState& state = parsed.favorites;
    // ASSERT stops the test on a wrong size, before the indexing below could run past the end of
    // the list.
    ASSERT_EQ(state.collections.size(), 2);
    EXPECT_EQ(state.collections[0].id, "custom_2");
    EXPECT_EQ(state.collections[0].name, "夜曲");
    EXPECT_EQ(state.collections[1].id, "liked");
    // The file calls this collection "whatever" and says isSystem is false; for the id "liked"
    // both are replaced by fixed values.
    EXPECT_EQ(state.collections[1].name, "我喜欢");
    EXPECT_TRUE(state.collections[1].isSystem);
    ASSERT_EQ(state.entries.size(), 1);
    EXPECT_EQ(state.entries[0].itemId(), "kept");
    ASSERT_EQ(state.memberships.size(), 1);
    // The id is made from the collection and item ids; the helper writes "ignored" in the file,
    // and that text does not come through.
    EXPECT_EQ(state.memberships[0].id(), "custom_2::kept");
}

// Entries are compared by updatedAt and memberships by addedAt.
TEST(TransferFileReaderTest, RepeatedRecordsKeepTheFirstOnEqualTimesAndTheLaterOtherwise) {
    const ParsedTransfer parsed = readTransfer(transferBundleJson(
        {transferCollectionJson("custom_1", "A")},
        {transferEntryJson("song", "2024-01-02T00:00:00.000", "first"),
         transferEntryJson("song", "2024-01-02T00:00:00.000", "second")},
        {transferMembershipJson("custom_1", "song", "2024-01-03T00:00:00.000"),
         transferMembershipJson("custom_1", "song", "2024-01-05T00:00:00.000"),
         transferMembershipJson("custom_1", "song", "2024-01-04T00:00:00.000")}));
    ASSERT_EQ(parsed.favorites.entries.size(), 1);
    // Both entries carry the same time, so the second does not replace the first.
    EXPECT_EQ(parsed.favorites.entries[0].title(), "first");
    ASSERT_EQ(parsed.favorites.memberships.size(), 1);
    // The times come as the 3rd, 5th and 4th of January. The latest sits in the middle, so keeping
    // simply the first or the last record would fail here.
    EXPECT_EQ(parsed.favorites.memberships[0].addedAt().toIso8601(), "2024-01-05T00:00:00.000");
}

TEST(TransferFileReaderTest, AFileWithoutCollectionsStillYieldsLiked) {
    const ParsedTransfer parsed = readTransfer(R"({"exportedAt": "2024-05-01T12:00:00.000Z"})");
    ASSERT_EQ(parsed.favorites.collections.size(), 1);
    // Compares the whole collection, whose times come from the parser's clock; a clock that moved
    // would break the equality.
    EXPECT_EQ(parsed.favorites.collections[0], FavoriteCollection::liked(readerNow()));
}

} // namespace
} // namespace varnette::app::testing
