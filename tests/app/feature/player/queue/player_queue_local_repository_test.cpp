// The saved play queue in the box "player_queue_snapshot": its bytes, what loads, clearing.
#include "app/record_adapters.h"
#include "tests/app/core/storage/box_test_support.h"

#include "app/core/storage/box_frame.h"
#include "app/feature/player/data/persisted_playable_item_adapter.h"
#include "app/feature/player/data/persisted_playback_queue_adapter.h"
#include "app/feature/player/data/player_queue_local_repository.h"
#include "app/feature/player/domain/player_queue_mode_adapter.h"
#include "platform/state/provider_container.h"

#include <QSemaphore>
#include <QThread>
#include <QtEndian>
#include <mutex>

namespace varnette::app {

// Checks what the queue repository leaves in its box file and what it gives back, by comparing
// whole files with frames put together by hand and by loading stored bytes again. The sample
// builders give the snapshots, while SNAPSHOT_HEX and snapshotFrame give the matching bytes, so a
// change to one side needs the same change on the other. The fixture tests use a store they can
// reopen; the rest build their own or use the process-wide local store. Adapters are registered
// before a box opens, since snapshots hold nested records that need adapters of their own.
void PrintTo(const PersistedPlaybackQueue& snapshot, std::ostream* out) {
    *out << snapshot.toString().toStdString();
}

// GoogleTest finds this by the namespace of its argument, so it has to stand in the namespace of
// the type. It prints the index and the item; a mismatch in mode, label or position has to be
// looked up in the values.
void PrintTo(const SavedQueueCurrentEntry& entry, std::ostream* out) {
    *out << "entry " << entry.index << ": " << entry.item.toString().toStdString();
}

} // namespace varnette::app

using namespace varnette::app;
using namespace varnette::app::testing;

namespace {

// Also the stem of the file name: the tests read and write kBox + ".box" in the store's directory.
const QString kBox = QStringLiteral("player_queue_snapshot");

// Tied to SNAPSHOT_HEX byte for byte: aid 5 is the double 0x4014000000000000, stored as
// 0000000000001440. The fields left alone are written either as an empty text, like the cover
// address, or as null.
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

// Title, author and cover address stay empty texts, which is what the hand-written entries of five
// fields hold as lengths of zero.
PersistedPlayableItem requiredFieldsOnly() {
    PersistedPlayableItem item;
    item.aid = 5;
    item.bvid = "BV1A";
    return item;
}

// The source label is left unset and appears as the null in field 3. The position 1500 is the
// double 0x4097700000000000, so its bytes run 00 00 00 00 00 70 97 40.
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
    // The key takes ten bytes: the type byte 01, the length 08 and the eight letters.
    const QByteArray body = fromHex("01 08 736e617073686f74") + value;
    QByteArray frame(4, '\0');
    // The length counts itself and the checksum, four bytes each. For the value 26 00 the body has
    // 10 + 2 = 12 bytes, so 20 is written, the size of the whole frame.
    qToLittleEndian<quint32>(static_cast<quint32>(body.size() + 8), frame.data());
    frame += body;
    QByteArray checksum(4, '\0');
    // The checksum covers the length as well as the body, so it can be taken only once the length
    // is filled in.
    qToLittleEndian<quint32>(boxCrc32(frame), checksum.data());
    return frame + checksum;
}

// The snapshot's adapter, noting the thread of each snapshot it encodes; the first encode on
// another thread than the test's waits until the test lets it go on.
class ThreadNotingSnapshotAdapter final : public BoxRecordAdapter {
public:
    // The semaphore keeps the permit, so it does not matter whether this runs before or after the
    // encode starts to wait.
    void releaseFirstEncode() { m_firstEncode.release(); }

    int typeId() const override { return m_adapter.typeId(); }
    std::type_index recordType() const override { return m_adapter.recordType(); }
    BoxRecord read(BoxReader& reader) const override { return m_adapter.read(reader); }
    void write(BoxWriter& writer, const BoxRecord& record) const override {
        bool first = false;
        {
            // The lock ends with this block, before the wait below. Held across the wait, it would
            // block threads() and any other encode until the release.
            const std::lock_guard<std::mutex> guard(m_mutex);
            m_threads.append(QThread::currentThread());
            first = m_threads.size() == 1;
        }
        // The test's own thread must not wait here, as it is the one that calls
        // releaseFirstEncode() later and would hang. An encode on that thread is merely noted, and
        // the test's thread check then fails.
        if (first && QThread::currentThread() != m_testThread) {
            m_firstEncode.acquire();
        }
        m_adapter.write(writer, record);
    }
    BoxValue describe(const BoxRecord& record) const override { return m_adapter.describe(record); }
    // Returns a copy made under the lock, so the caller can go through it while a worker appends.
    QList<QThread*> threads() const {
        const std::lock_guard<std::mutex> guard(m_mutex);
        return m_threads;
    }

private:
    PersistedPlaybackQueueAdapter m_adapter;
    // The encode and describe interface is const, so what write() notes down has to be mutable.
    mutable std::mutex m_mutex;
    // Holds one entry per encode, repeats included, so its size is also the number of encodes.
    mutable QList<QThread*> m_threads;
    mutable QSemaphore m_firstEncode;
    // Taken at construction, so the adapter has to be created on the thread that runs the test.
    QThread* const m_testThread = QThread::currentThread();
};

// The entries are named BV0, BV1 and so on, and all else equals the sample. The length of the
// queue therefore tells which of several saves was stored.
PersistedPlaybackQueue snapshotOfLength(int entries) {
    PersistedPlaybackQueue snapshot = sampleSnapshot();
    snapshot.queue.clear();
    for (int i = 0; i < entries; ++i) {
        PersistedPlayableItem item = sampleSnapshotItem();
        item.bvid = QStringLiteral("BV%1").arg(i);
        snapshot.queue.append(item);
    }
    return snapshot;
}

class PlayerQueueLocalRepositoryTest : public BoxStoreTest {
protected:
    // The box has to be open before its typed view is taken. Called again after reopenStore(), it
    // gives a repository that reads what the file holds.
    PlayerQueueLocalRepository openRepository() {
        open(kBox);
        return PlayerQueueLocalRepository(store().typedBox<PersistedPlaybackQueue>(kBox));
    }
    QByteArray boxFile() const { return readFile(path(kBox + ".box")); }
};

} // namespace

TEST_F(PlayerQueueLocalRepositoryTest, SavesOneRecordInItsLayoutAndLoadsItBack) {
    PlayerQueueLocalRepository repository = openRepository();
    // A box without the key loads as nothing, not as an empty snapshot.
    EXPECT_EQ(repository.load(), std::nullopt);

    await(repository.save(sampleSnapshot()));
    // Compares the whole file, so it must consist of this one frame with nothing before or after
    // it. Hex keeps a mismatch readable.
    EXPECT_EQ(boxFile().toHex(), snapshotFrame(fromHex(SNAPSHOT_HEX)).toHex());
    EXPECT_EQ(repository.load(), sampleSnapshot());
    // The player holds the queue it loaded or saved; the box keeps it in its file only.
    EXPECT_TRUE(store().box(kBox)->keepsValuesInFileOnly());

    // The first load could rest on state of the open store; after reopening, the snapshot has to
    // come from the file.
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
    // The second save wrote to the same key, so one entry is left rather than two.
    EXPECT_EQ(store().box(kBox)->keys(), QList<BoxKey>{"snapshot"});

    // Index, mode and position keep their values: the empty queue alone makes the save a removal.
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
    // Shows that the removal reached the file and was not just a change in the open box.
    reopenStore();
    EXPECT_EQ(openRepository().load(), std::nullopt);
}

TEST_F(PlayerQueueLocalRepositoryTest, ReadsStoredSnapshotsLeniently) {
    // A queue of one entry with only its required fields.
    const char* entry = "01000000 25 05 00 01 0000000000001440 01 04 04000000 42563141"
                        " 02 04 00000000 03 04 00000000 04 04 00000000";
    PersistedPlaybackQueue oneEntry;
    // The rest keeps its defaults, so the cases also show what absent fields load as.
    oneEntry.queue = {requiredFieldsOnly()};

    // The stored index 0000000000002240 is the double 9.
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
        // Written after the store is reopened and before the box is opened, so that opening it
        // reads exactly these bytes.
        writeFile(path(kBox + ".box"), snapshotFrame(c.value));
        const std::optional<PersistedPlaybackQueue> loaded = openRepository().load();
        EXPECT_EQ(loaded, c.loaded) << c.value.toHex().toStdString();
    }
    reopenStore();
    writeFile(path(kBox + ".box"), snapshotFrame(cases[2].value));
    // The queue has one entry, so index 9 is brought down to 0, while load() itself returns the 9
    // unchanged.
    EXPECT_EQ(openRepository().load()->sanitizedCurrentQueueIndex(), 0);
}

TEST_F(PlayerQueueLocalRepositoryTest, PassesTheStoreErrorsOn) {
    PlayerQueueLocalRepository repository = openRepository();
    // Puts a plain text under the snapshot's key, past the typed view, so reading it as a snapshot
    // has to fail.
    await(store().box(kBox)->put("snapshot", BoxValue::text("not a snapshot")));
    EXPECT_THROW(repository.load(), BoxDecodeError);

    // Comes after the decode case, which needs an open box to get as far as reading the value.
    await(store().close());
    EXPECT_THROW(repository.load(), BoxError);
    EXPECT_THROW(await(repository.save(sampleSnapshot())), BoxError);
    EXPECT_THROW(await(repository.clear()), BoxError);
}

TEST(PlayerQueueLocalRepositoryProvider, UsesTheLocalStoreAndLeavesItsBoxOpen) {
    QTemporaryDir directory;
    // This store is shared by the process, so the test closes it at the end, while the temporary
    // directory still exists.
    await(initLocalStore(directory.path(), registerRecordAdapters));
    {
        varnette::state::ProviderContainer container;
        await(container.read(playerQueueLocalRepositoryProvider).save(sampleSnapshot()));
        // Disposing the container ends the provider but must not close the box, which belongs to
        // the store.
        container.dispose();
    }
    EXPECT_TRUE(localStore().isBoxOpen(kBox));
    // Read through the store and not the repository, to show that both work on the same box.
    EXPECT_EQ(localStore().typedBox<PersistedPlaybackQueue>(kBox).get("snapshot"),
              sampleSnapshot());
    await(closeLocalStore());
}

TEST(PlayerQueueLocalRepositoryWrites, EncodeOnAWorkerAndABurstEndsWithTheLastAskedStored) {
    for (const bool failing : {false, true}) {
        SCOPED_TRACE(failing ? "the write fails" : "the write succeeds");
        QTemporaryDir directory;
        // Stands in for the write to the file; -1 is how QFile reports a failed write. An empty
        // hook, used in the other round, leaves writing as it is.
        const BoxWriteHook failingWrite = [](QFile&, qint64, QByteArrayView) -> qint64 {
            return -1;
        };
        BoxStore store(directory.path(), failing ? failingWrite : BoxWriteHook());
        store.registerAdapter(std::make_shared<PlayerQueueModeAdapter>());
        store.registerAdapter(std::make_shared<PersistedPlayableItemAdapter>());
        // Kept by the test as well as by the store, because the test needs it to release the first
        // encode and to read the threads.
        auto adapter = std::make_shared<ThreadNotingSnapshotAdapter>();
        store.registerAdapter(adapter);
        await(store.openBox(kBox));
        const PlayerQueueLocalRepository repository(store.typedBox<PersistedPlaybackQueue>(kBox));

        // Five edits in one turn of the event loop: the first encodes while the others are
        // asked, and those four are written as one, the last.
        std::vector<QCoro::Task<void>> saves;
        // The tasks are collected and not awaited here. Awaiting one would run the event loop and
        // end the turn, and the saves would no longer pile up behind the first.
        for (int entries = 1; entries <= 5; ++entries) {
            saves.push_back(repository.save(snapshotOfLength(entries)));
        }
        // Given only after the fifth save was asked. Until then the first encode is held, so
        // lengths 2 to 5 gather behind it and just length 5 is encoded next.
        adapter->releaseFirstEncode();
        int failed = 0;
        // Each task is awaited even after a failure, so that every save is counted by its own
        // outcome.
        for (QCoro::Task<void>& save : saves) {
            try {
                await(std::move(save));
            } catch (const BoxFileError&) {
                ++failed;
            }
        }
        // Five saves, two encodes: length 1 by itself, then length 5 for the four that waited.
        ASSERT_EQ(adapter->threads().size(), 2);
        for (QThread* thread : adapter->threads()) {
            EXPECT_NE(thread, QThread::currentThread());
        }
        // Two failed writes give five failures: one save was held by the first write and four by
        // the second.
        if (failing) {
            // Each save ends with the write that held it.
            EXPECT_EQ(failed, 5);
            EXPECT_EQ(repository.load(), std::nullopt);
        } else {
            EXPECT_EQ(failed, 0);
            EXPECT_EQ(repository.load(), snapshotOfLength(5));
            EXPECT_EQ(store.box(kBox)->keys(), QList<BoxKey>{"snapshot"});
        }
    }
}

TEST(PlayerQueueLocalRepositoryWrites, ASaveAfterTheStoreIsGoneFailsAsAClosedBox) {
    QTemporaryDir directory;
    // Optional so that it can be filled inside the block below and still be there when the store
    // has been destroyed.
    std::optional<PlayerQueueLocalRepository> repository;
    {
        BoxStore store(directory.path());
        store.registerAdapter(std::make_shared<PlayerQueueModeAdapter>());
        store.registerAdapter(std::make_shared<PersistedPlayableItemAdapter>());
        store.registerAdapter(std::make_shared<PersistedPlaybackQueueAdapter>());
        await(store.openBox(kBox));
        repository.emplace(store.typedBox<PersistedPlaybackQueue>(kBox));
    }
    // The repository's box handle outlives the store: the save encodes with the box's own
    // adapters and is refused by the closed box.
    EXPECT_THROW(await(repository->save(snapshotOfLength(2))), BoxError);
}

TEST(PlayerQueueCurrentEntry, IsReadFromTheBoxFileBeforeTheBoxOpens) {
    PersistedPlaybackQueue three = snapshotOfLength(3);
    three.currentQueueIndex = 1;
    // Set so that the label is compared as well; the sample leaves it empty.
    three.queueSourceLabel = QStringLiteral("列表");
    PersistedPlaybackQueue beyond = three;
    // Three entries make 2 the last index, so the expected entry for 9 is the third one.
    beyond.currentQueueIndex = 9;
    PersistedPlaybackQueue noIndex = three;
    noIndex.currentQueueIndex = std::nullopt;
    // Encodes through the adapters, which lets the cases vary whole snapshots without writing
    // their bytes by hand.
    const auto frameOf = [](const PersistedPlaybackQueue& snapshot) {
        return snapshotFrame(encodeValue(BoxValue::recordOf(snapshot)));
    };
    // Takes the index as an argument and does not read it from the snapshot, because it must lie
    // inside the queue: the case with index 9 passes 2.
    const auto entryOf = [](const PersistedPlaybackQueue& snapshot, int index) {
        SavedQueueCurrentEntry entry;
        entry.item = snapshot.queue[index];
        entry.index = index;
        entry.queueMode = snapshot.queueMode;
        entry.queueSourceLabel = snapshot.queueSourceLabel;
        entry.resumePositionMs = snapshot.resumePositionMs;
        return entry;
    };
    // Two entries, the first without the bvid its adapter requires, the current one second:
    // only an entry that is decoded can fail.
    const QByteArray undecodableOther =
        fromHex("26 02 00 0a 02000000"
                " 25 04 00 01 0000000000001440 02 04 00000000 03 04 00000000 04 04 00000000"
                " 25 05 00 01 0000000000001440 01 04 04000000 42563141"
                "    02 04 00000000 03 04 00000000 04 04 00000000"
                "01 01 000000000000f03f");
    // Has two entries so that index 1 exists; just the second is used. The first stands in for the
    // entry that lacks its bvid and is never compared.
    PersistedPlaybackQueue undecodableExpected;
    undecodableExpected.queue = {requiredFieldsOnly(), requiredFieldsOnly()};
    QByteArray damaged = frameOf(three);
    // Flips one bit in the middle of the frame, well behind the length. The frame keeps its size,
    // so it is the checksum that no longer fits.
    damaged[damaged.size() / 2] = char(damaged[damaged.size() / 2] ^ 0x01);

    const struct {
        const char* name;
        QByteArray file;
        std::optional<SavedQueueCurrentEntry> current;
    } cases[] = {
        {"the current of three and what the bar shows", frameOf(three), entryOf(three, 1)},
        {"an index beyond the queue, brought into it", frameOf(beyond), entryOf(beyond, 2)},
        {"the later of two snapshots", frameOf(noIndex) + frameOf(three), entryOf(three, 1)},
        {"a snapshot deleted since", frameOf(three) + encodeFrame("snapshot", nullptr),
         std::nullopt},
        {"a snapshot without an index", frameOf(noIndex), std::nullopt},
        {"the other entries left undecoded", snapshotFrame(undecodableOther),
         entryOf(undecodableExpected, 1)},
        {"a damaged frame", damaged, std::nullopt},
        {"no file", QByteArray(), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir directory;
        // Empty bytes stand for a missing file: nothing is written, and the read has to cope
        // without one.
        if (!c.file.isEmpty()) {
            writeFile(directory.filePath(kBox + ".box"), c.file);
        }
        await(openLocalStore(directory.path(), registerRecordAdapters));
        EXPECT_EQ(await(PlayerQueueLocalRepository::readCurrentEntry()), c.current);
        // Reading the entry must leave the box closed, since it is meant to come before the box is
        // opened.
        EXPECT_FALSE(localStore().isBoxOpen(kBox));
        // Closed in each round so that the next one can open the process-wide store on a new
        // directory.
        await(closeLocalStore());
    }
}
