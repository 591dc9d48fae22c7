// box_dump prints a box file's live entries as JSON lines, without the program.
#include "tests/app/core/storage/box_test_support.h"

#include "app/feature/favorites/domain/favorite_entry.h"
#include "app/feature/player/data/persisted_playback_queue.h"

#include <QProcess>

using namespace varnette::app;
using namespace varnette::app::testing;
using varnette::time::DateTime;

namespace {

class BoxDumpTest : public BoxStoreTest {
protected:
    // Runs the tool on one file of the test's folder and returns its standard output; standard
    // error is handed back only when asked for. The exit code has to be 0 even for a file with a
    // damaged tail, as the second test passes one.
    QByteArray dump(const QString& file, QByteArray* errors = nullptr) {
        QProcess process;
        process.start(QStringLiteral(BOX_DUMP_PATH), {path(file)});
        EXPECT_TRUE(process.waitForFinished(5000));
        EXPECT_EQ(process.exitCode(), 0);
        if (errors) {
            *errors = process.readAllStandardError();
        }
        return process.readAllStandardOutput();
    }
};

} // namespace

TEST_F(BoxDumpTest, PrintsLiveEntriesInKeyOrderWithRecordsByFieldName) {
    FavoriteEntry entry;
    entry.setItemId("bvid:BV1x");
    entry.setAid(170001);
    entry.setBvid("BV1x");
    entry.setTitle("歌");
    entry.setAuthor("Up");
    entry.setCoverUrl("http://c/1.jpg");
    entry.setCid(7);
    entry.setCreatedAt(DateTime::fromMillisecondsSinceEpoch(1714597710125, true));
    entry.setUpdatedAt(entry.createdAt());
    auto box = open("favorite_entries");
    // The keys go in as "z", "bvid:BV1x", 3 and the integer is printed first, so the output
    // follows key order and not file order.
    await(box->putAll({{"z", BoxValue::text("gone")},
                       {"bvid:BV1x", BoxValue::recordOf(entry)},
                       {3, BoxValue::list({BoxValue::integer(1), BoxValue()})}}));
    // This adds a deletion frame and leaves the earlier frame of "z" in the file, so the tool has
    // to apply deletions to print live entries only.
    await(box->remove("z"));

    // Fields that were not set, such as durationText and page, are printed as null, and the UTC
    // milliseconds 1714597710125 as 2024-05-01T21:08:30.125Z.
    EXPECT_EQ(dump("favorite_entries.box"),
              R"({"key":3,"value":[1,null]})"
              "\n"
              R"({"key":"bvid:BV1x","value":{"itemId":"bvid:BV1x","aid":170001,"bvid":"BV1x",)"
              R"("title":"歌","author":"Up","coverUrl":"http://c/1.jpg","durationText":null,)"
              R"("createdAt":"2024-05-01T21:08:30.125Z","updatedAt":"2024-05-01T21:08:30.125Z",)"
              R"("cid":7,"page":null,"pageTitle":null}})"
              "\n");
}

TEST_F(BoxDumpTest, NestedRecordsAndADamagedTail) {
    PersistedPlaybackQueue snapshot;
    snapshot.queue.append(PersistedPlayableItem{});
    snapshot.queue[0].bvid = "BV1";
    snapshot.queueMode = PlayerQueueMode::shuffle;
    await(open("player_queue_snapshot")->put("snapshot", BoxValue::recordOf(snapshot)));
    // The last argument appends. A single byte is shorter than the four-byte length a frame starts
    // with, so it can't be a frame, and the entry before it still has to be printed.
    writeFile(path("player_queue_snapshot.box"), "\x01", true);

    QByteArray errors;
    const QByteArray out = dump("player_queue_snapshot.box", &errors);
    EXPECT_TRUE(out.startsWith(R"({"key":"snapshot","value":{"queue":[{"aid":0,"bvid":"BV1",)"));
    EXPECT_TRUE(out.contains(R"("queueMode":"shuffle")"));
    EXPECT_TRUE(errors.contains("1 damaged bytes"));
    EXPECT_TRUE(readFile(path("player_queue_snapshot.box")).endsWith('\x01')); // left as it was
}
