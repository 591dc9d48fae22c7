// Compaction after writes that superseded enough frames, and the compaction file at open.
#include "tests/app/core/storage/box_test_support.h"

#include "app/core/storage/box_errors.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <map>

using namespace varnette::app;
using namespace varnette::app::testing;

namespace {

class BoxCompactionTest : public BoxStoreTest {
protected:
    // 400 live keys, then `superseded` rewrites of key 0..n-1, one per call.
    std::shared_ptr<Box> boxWith400Keys(int superseded) {
        auto box = open("compacting");
        QList<std::pair<BoxKey, BoxValue>> entries;
        for (int key = 0; key < 400; ++key) {
            entries.append({key, BoxValue::text(QStringLiteral("value %1").arg(key))});
            m_expected[key] = entries.last().second;
        }
        await(box->putAll(entries));
        for (int i = 0; i < superseded; ++i) {
            rewrite(*box, i);
        }
        return box;
    }

    void rewrite(Box& box, int key) {
        m_expected[key] = BoxValue::text(QStringLiteral("new value %1").arg(key));
        await(box.put(key, m_expected[key]));
    }

    // The size of a file holding only the live frames.
    qint64 liveSize() const {
        qint64 size = 0;
        for (const auto& [key, value] : m_expected) {
            size += encodeFrame(key, &value).size();
        }
        return size;
    }

    void expectContent(Box& box) const {
        ASSERT_EQ(box.length(), qsizetype(m_expected.size()));
        for (const auto& [key, value] : m_expected) {
            EXPECT_EQ(box.get(key), value) << key;
        }
    }

    qint64 boxSize() const { return QFileInfo(path("compacting.box")).size(); }

    std::map<int, BoxValue> m_expected;
};

} // namespace

TEST_F(BoxCompactionTest, SixtyOneSupersededFramesOf400CompactSixtyNever) {
    auto box = boxWith400Keys(60); // 60 / 400 = 0.15: not above
    EXPECT_EQ(box->deletedEntries(), 60);
    EXPECT_GT(boxSize(), liveSize());

    reopenStore(); // the counter is recomputed at open, and still not enough
    box = open("compacting");
    EXPECT_EQ(box->deletedEntries(), 60);
    await(box->put(400, BoxValue::text("a new key")));
    m_expected[400] = BoxValue::text("a new key");
    EXPECT_EQ(box->deletedEntries(), 60);

    rewrite(*box, 60); // 61 / 401 = 0.152
    EXPECT_EQ(box->deletedEntries(), 0);
    EXPECT_EQ(boxSize(), liveSize());
    EXPECT_FALSE(QFileInfo::exists(path("compacting.compact")));
    expectContent(*box);

    // Writes after the compaction land behind the copied frames.
    rewrite(*box, 1);
    reopenStore();
    box = open("compacting");
    expectContent(*box);
    EXPECT_EQ(box->deletedEntries(), 1);
}

TEST_F(BoxCompactionTest, DeletionsCountAndAnEmptyBoxCompactsToNothing) {
    auto box = boxWith400Keys(0);
    QList<BoxKey> keys;
    for (int key = 0; key < 400; ++key) {
        keys.append(key);
    }
    await(box->removeAll(keys));
    EXPECT_EQ(boxSize(), 0);
    EXPECT_EQ(box->length(), 0);
}

TEST_F(BoxCompactionTest, ACompactionFileAloneIsRestoredAtOpen) {
    auto box = boxWith400Keys(10);
    reopenStore();
    const QByteArray bytes = readFile(path("compacting.box"));
    ASSERT_TRUE(QFile::rename(path("compacting.box"), path("compacting.compact")));

    StdoutCapture output;
    box = open("compacting");
    EXPECT_TRUE(output.take().contains("Restoring compacted file.\n"));
    EXPECT_EQ(readFile(path("compacting.box")), bytes);
    EXPECT_FALSE(QFileInfo::exists(path("compacting.compact")));
    expectContent(*box);
}

TEST_F(BoxCompactionTest, ACompactionFileBesideTheBoxIsAnUnfinishedOneAndGoes) {
    auto box = boxWith400Keys(10);
    reopenStore();
    writeFile(path("compacting.compact"), "half a compaction");
    box = open("compacting");
    EXPECT_FALSE(QFileInfo::exists(path("compacting.compact")));
    expectContent(*box);
}

TEST_F(BoxCompactionTest, TheNewFileIsSyncedBeforeTheRenameAndTheFolderAfterIt) {
    const QString folder = QDir(dir()).canonicalPath();
    const QStringList syncs = {folder + QStringLiteral("/compacting.compact"), folder};
    // failAt: the sync that fails (0 none). The write that made the compaction due is kept
    // and reported as done either way; before the rename the old box stays as it was, with
    // the write appended, after it the box is the compacted one.
    for (const int failAt : {0, 1, 2}) {
        SCOPED_TRACE(failAt);
        QStringList synced;
        reopenStore({}, [&](int descriptor) {
            synced << QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(descriptor)).symLinkTarget();
            if (synced.size() == failAt) {
                errno = EIO;
                return false;
            }
            return syncDescriptor(descriptor);
        });
        QFile::remove(path("compacting.box"));
        auto box = boxWith400Keys(60);
        const QByteArray before = readFile(path("compacting.box"));

        EXPECT_NO_THROW(rewrite(*box, 60));
        EXPECT_EQ(synced, syncs.mid(0, failAt == 0 ? 2 : failAt));
        EXPECT_FALSE(QFileInfo::exists(path("compacting.compact")));
        if (failAt == 1) {
            EXPECT_EQ(readFile(path("compacting.box")), before + encodeFrame(60, &m_expected[60]));
            EXPECT_EQ(box->deletedEntries(), 61);
        } else {
            EXPECT_EQ(boxSize(), liveSize());
            EXPECT_EQ(box->deletedEntries(), 0);
        }
        // Either way the box goes on: the next write lands and reads back after a reopen.
        rewrite(*box, 61);
        expectContent(*box);
        reopenStore();
        expectContent(*open("compacting"));
    }
}

TEST_F(BoxCompactionTest, CompactingOnRequestLeavesNoDeletedBytesInTheFile) {
    auto box = open("secrets");
    await(box->putAll({{"token", BoxValue::text("s3cr3t")}, {"name", BoxValue::text("kept")}}));
    await(box->remove("token"));
    ASSERT_TRUE(readFile(path("secrets.box")).contains("s3cr3t"));
    await(box->compact());
    EXPECT_FALSE(readFile(path("secrets.box")).contains("s3cr3t"));
    EXPECT_EQ(box->keys(), (QList<BoxKey>{"name"}));
    reopenStore();
    EXPECT_EQ(open("secrets")->get("name"), BoxValue::text("kept"));
}
