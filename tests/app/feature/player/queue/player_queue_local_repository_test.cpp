// The saved play queue in the box "player_queue_snapshot": its bytes, what loads, clearing.
#include "app/record_adapters.h"
#include "tests/app/core/storage/box_test_support.h"

#include "app/core/storage/box_frame.h"
#include "app/feature/player/data/player_queue_local_repository.h"
#include "platform/state/provider_container.h"

#include <QtEndian>
#include <algorithm>
#include <functional>

namespace varnette::app {

void PrintTo(const PersistedPlaybackQueue& snapshot, std::ostream* out) {
    *out << snapshot.toString().toStdString();
}

} // namespace varnette::app

using namespace varnette::app;
using namespace varnette::app::testing;

namespace {

const QString kBox = QStringLiteral("player_queue_snapshot");

PersistedPlayableItem sampleSnapshotItem() {
    PersistedPlayableItem item;
    item.aid = 5;
    item.bvid = "BV1A";
    item.title = "T";
    item.author = "A";
    item.cid = 7;
    item.replyCount = 3;
    return item;
}

PersistedPlayableItem requiredFieldsOnly() {
    PersistedPlayableItem item;
    item.aid = 5;
    item.bvid = "BV1A";
    return item;
}

PersistedPlaybackQueue sampleSnapshot() {
    PersistedPlaybackQueue snapshot;
    snapshot.queue = {sampleSnapshotItem()};
    snapshot.currentQueueIndex = 0;
    snapshot.queueMode = PlayerQueueMode::shuffle;
    snapshot.resumePositionMs = 1500;
    snapshot.savedAtEpochMs = 1700000000000;
    return snapshot;
}

// The snapshot above as the store writes it: a type-38 record of 6 fields whose queue is a
// list of type-37 records (fields by number, so replyCount comes last) and whose mode is a
// type-36 record. Numbers are little-endian doubles.
#define SNAPSHOT_HEX                                                                               \
    "26 06"                                                                                        \
    "00 0a 01000000"                                                                               \
    "   25 13"                                                                                     \
    "   00 01 0000000000001440"                                                                    \
    "   01 04 04000000 42563141"                                                                   \
    "   02 04 01000000 54"                                                                         \
    "   03 04 01000000 41"                                                                         \
    "   04 04 00000000"                                                                            \
    "   05 01 0000000000001c40"                                                                    \
    "   06 00 07 00 08 00 09 00 0a 00 0b 00 0c 00 0d 00 0e 00 0f 00 10 00 11 00"                   \
    "   12 01 0000000000000840"                                                                    \
    "01 01 0000000000000000"                                                                       \
    "02 24 02"                                                                                     \
    "03 00"                                                                                        \
    "04 01 0000000000709740"                                                                       \
    "05 01 00008056febc7842"

// One frame of the box file: length, the text key "snapshot", the value bytes, CRC-32.
QByteArray snapshotFrame(const QByteArray& value) {
    const QByteArray body = fromHex("01 08 736e617073686f74") + value;
    QByteArray frame(4, '\0');
    qToLittleEndian<quint32>(static_cast<quint32>(body.size() + 8), frame.data());
    frame += body;
    QByteArray checksum(4, '\0');
    qToLittleEndian<quint32>(boxCrc32(frame), checksum.data());
    return frame + checksum;
}

qsizetype editCount(const QList<BoxKey>& keys) {
    return std::count_if(keys.begin(), keys.end(),
                         [](const BoxKey& key) { return key.isInteger(); });
}

class PlayerQueueLocalRepositoryTest : public BoxStoreTest {
protected:
    PlayerQueueLocalRepository openRepository() {
        open(kBox);
        return PlayerQueueLocalRepository(store().typedBox<PersistedPlaybackQueue>(kBox));
    }
    QByteArray boxFile() const { return readFile(path(kBox + ".box")); }
};

} // namespace

TEST_F(PlayerQueueLocalRepositoryTest, SavesOneRecordInItsLayoutAndLoadsItBack) {
    PlayerQueueLocalRepository repository = openRepository();
    EXPECT_EQ(repository.load(), std::nullopt);

    await(repository.save(sampleSnapshot()));
    EXPECT_EQ(boxFile().toHex(), snapshotFrame(fromHex(SNAPSHOT_HEX)).toHex());
    EXPECT_EQ(repository.load(), sampleSnapshot());
    // The player holds the queue it loaded or saved; the box keeps it in its file only.
    EXPECT_TRUE(store().box(kBox)->keepsValuesInFileOnly());

    reopenStore();
    EXPECT_EQ(openRepository().load(), sampleSnapshot());
}

TEST_F(PlayerQueueLocalRepositoryTest, ASaveReplacesTheSnapshotAndAnEmptyQueueClearsIt) {
    PlayerQueueLocalRepository repository = openRepository();
    await(repository.save(sampleSnapshot()));
    PersistedPlaybackQueue next = sampleSnapshot();
    next.queue.append(sampleSnapshotItem());
    next.currentQueueIndex = 1;
    await(repository.save(next));
    EXPECT_EQ(repository.load(), next);
    EXPECT_EQ(store().box(kBox)->keys(), QList<BoxKey>{"snapshot"});

    PersistedPlaybackQueue empty = next;
    empty.queue.clear();
    await(repository.save(empty));
    EXPECT_EQ(repository.load(), std::nullopt);
    EXPECT_FALSE(store().box(kBox)->containsKey("snapshot"));

    // Clearing what is not there is no error; clearing removes a stored snapshot.
    await(repository.clear());
    await(repository.save(sampleSnapshot()));
    await(repository.clear());
    EXPECT_EQ(repository.load(), std::nullopt);
    reopenStore();
    EXPECT_EQ(openRepository().load(), std::nullopt);
}

TEST_F(PlayerQueueLocalRepositoryTest, ReadsStoredSnapshotsLeniently) {
    // A queue of one entry with only its required fields.
    const char* entry = "01000000 25 05 00 01 0000000000001440 01 04 04000000 42563141"
                        " 02 04 00000000 03 04 00000000 04 04 00000000";
    PersistedPlaybackQueue oneEntry;
    oneEntry.queue = {requiredFieldsOnly()};

    PersistedPlaybackQueue indexNine = oneEntry;
    indexNine.currentQueueIndex = 9;

    const struct {
        QByteArray value;
        std::optional<PersistedPlaybackQueue> loaded;
    } cases[] = {
        // No fields at all: an empty queue, which loads as nothing.
        {fromHex("26 00"), std::nullopt},
        // Mode byte 7 is no mode this program writes: sequence.
        {fromHex("26 02 00 0a") + fromHex(entry) + fromHex("02 24 07"), oneEntry},
        // An index beyond the queue loads as stored and is clamped by its reader.
        {fromHex("26 02 00 0a") + fromHex(entry) + fromHex("01 01 0000000000002240"), indexNine},
    };
    for (const auto& c : cases) {
        reopenStore();
        writeFile(path(kBox + ".box"), snapshotFrame(c.value));
        const std::optional<PersistedPlaybackQueue> loaded = openRepository().load();
        EXPECT_EQ(loaded, c.loaded) << c.value.toHex().toStdString();
    }
    reopenStore();
    writeFile(path(kBox + ".box"), snapshotFrame(cases[2].value));
    EXPECT_EQ(openRepository().load()->sanitizedCurrentQueueIndex(), 0);
}

TEST_F(PlayerQueueLocalRepositoryTest, PassesTheStoreErrorsOn) {
    PlayerQueueLocalRepository repository = openRepository();
    await(store().box(kBox)->put("snapshot", BoxValue::text("not a snapshot")));
    EXPECT_THROW(repository.load(), BoxDecodeError);

    await(store().close());
    EXPECT_THROW(repository.load(), BoxError);
    EXPECT_THROW(await(repository.save(sampleSnapshot())), BoxError);
    EXPECT_THROW(await(repository.clear()), BoxError);
}

namespace {

PersistedPlayableItem numberedItem(int n) {
    PersistedPlayableItem item = sampleSnapshotItem();
    item.aid = n;
    item.bvid = QStringLiteral("BV%1").arg(n);
    item.title = QStringLiteral("歌 %1").arg(n);
    item.description = QStringLiteral("简介 %1").arg(n);
    return item;
}

PersistedPlaybackQueue longQueue(int entries) {
    PersistedPlaybackQueue snapshot = sampleSnapshot();
    snapshot.queue.clear();
    for (int n = 0; n < entries; ++n) {
        snapshot.queue.append(numberedItem(n));
    }
    return snapshot;
}

// A store whose writes are counted, byte by byte and append by append.
class CountedQueueStoreTest : public PlayerQueueLocalRepositoryTest {
protected:
    CountedQueueStoreTest() {
        reopenStore([this](QFile& file, qint64 offset, QByteArrayView bytes) -> qint64 {
            ++appends;
            if (appends == refusedAppend) {
                return -1;
            }
            written += bytes.size();
            return writeAtOffset(file, offset, bytes);
        });
    }
    // What another repository over the box, as at the next start, loads.
    std::optional<PersistedPlaybackQueue> loadedAfresh() {
        return PlayerQueueLocalRepository(store().typedBox<PersistedPlaybackQueue>(kBox)).load();
    }

    qint64 written = 0;
    int appends = 0;
    int refusedAppend = 0;
};

} // namespace

TEST_F(CountedQueueStoreTest, AnEditOfALongQueueWritesWhatItChangedAndLoadsAsSaved) {
    PlayerQueueLocalRepository repository = openRepository();
    PersistedPlaybackQueue snapshot = longQueue(1000);
    await(repository.save(snapshot));
    const qint64 whole = written;

    using Edit = std::function<void(PersistedPlaybackQueue&)>;
    const struct {
        const char* name;
        Edit edit;
    } edits[] = {
        {"one added at the end", [](auto& q) { q.queue.append(numberedItem(5000)); }},
        {"one put next", [](auto& q) { q.queue.insert(1, numberedItem(5001)); }},
        {"one removed", [](auto& q) { q.queue.removeAt(500); }},
        {"the first moved to the end", [](auto& q) { q.queue.move(0, q.queue.size() - 1); }},
        {"the last moved to the start", [](auto& q) { q.queue.move(q.queue.size() - 1, 0); }},
        {"one moved down far", [](auto& q) { q.queue.move(10, 900); }},
        {"an entry's details filled in", [](auto& q) { q.queue[300].durationText = "3:25"; }},
        {"the current entry and its place",
         [](auto& q) {
             q.currentQueueIndex = 10;
             q.resumePositionMs = 5000;
         }},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.name);
        e.edit(snapshot);
        const qint64 before = written;
        const int appendsBefore = appends;
        await(repository.save(snapshot));
        EXPECT_EQ(appends - appendsBefore, 1);
        EXPECT_LT((written - before) * 100, whole) << written - before << " of " << whole;
        EXPECT_EQ(loadedAfresh(), snapshot);
    }
    reopenStore();
    EXPECT_EQ(openRepository().load(), snapshot);
}

TEST_F(CountedQueueStoreTest, ManyEditsAreFoldedIntoTheSnapshotAndAFoldCutShortLosesNothing) {
    PlayerQueueLocalRepository repository = openRepository();
    PersistedPlaybackQueue snapshot = longQueue(400);
    await(repository.save(snapshot));
    const auto edits = [this] { return editCount(store().box(kBox)->keys()); };
    for (int n = 1; n <= 300; ++n) {
        snapshot.resumePositionMs = n * 1000;
        await(repository.save(snapshot));
        ASSERT_LE(edits(), 128) << n;
    }
    EXPECT_EQ(loadedAfresh(), snapshot);

    // The whole write that empties the edits lands; their removal, the next append, fails.
    while (edits() < 128) {
        snapshot.resumePositionMs += 1000;
        await(repository.save(snapshot));
    }
    snapshot.queue.removeAt(0);
    refusedAppend = appends + 2;
    await(repository.save(snapshot));
    ASSERT_EQ(appends, refusedAppend);
    EXPECT_EQ(edits(), 128) << "the emptied edits stay";
    EXPECT_EQ(loadedAfresh(), snapshot);
    snapshot.currentQueueIndex = 3;
    await(repository.save(snapshot));
    EXPECT_EQ(loadedAfresh(), snapshot);
    reopenStore();
    EXPECT_EQ(openRepository().load(), snapshot);

    await(openRepository().clear());
    EXPECT_TRUE(store().box(kBox)->keys().isEmpty());
}

TEST(PlayerQueueLocalRepositoryProvider, UsesTheLocalStoreAndLeavesItsBoxOpen) {
    QTemporaryDir directory;
    await(initLocalStore(directory.path(), registerRecordAdapters));
    {
        varnette::state::ProviderContainer container;
        await(container.read(playerQueueLocalRepositoryProvider).save(sampleSnapshot()));
        container.dispose();
    }
    EXPECT_TRUE(localStore().isBoxOpen(kBox));
    EXPECT_EQ(localStore().typedBox<PersistedPlaybackQueue>(kBox).get("snapshot"),
              sampleSnapshot());
    await(closeLocalStore());
}
