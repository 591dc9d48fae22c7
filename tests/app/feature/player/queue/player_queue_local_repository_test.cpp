// The saved play queue in the box "player_queue_snapshot": its bytes, what loads, clearing.
#include "app/record_adapters.h"
#include "tests/app/core/storage/box_test_support.h"

#include "app/core/storage/box_frame.h"
#include "app/feature/player/data/player_queue_local_repository.h"
#include "platform/state/provider_container.h"

#include <QtEndian>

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
