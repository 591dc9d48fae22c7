// A write the file system refuses halfway: the index and the file stay as they were, and
// the failure names the system's reason.
#include "tests/app/core/storage/box_test_support.h"

#include "app/core/storage/box_errors.h"

#include <QFileInfo>
#include <csignal>
#include <functional>
#include <sys/resource.h>

using namespace varnette::app;
using namespace varnette::app::testing;

namespace {

class BoxWriteFailureTest : public BoxStoreTest {
protected:
    BoxWriteFailureTest() {
        // Like a full disk: half of the bytes reach the file, then the write fails.
        reopenStore([this](QFile& file, qint64 offset, QByteArrayView bytes) -> qint64 {
            if (!m_failing) {
                return writeAtOffset(file, offset, bytes);
            }
            writeAtOffset(file, offset, bytes.first(bytes.size() / 2));
            return -1;
        });
    }

    bool m_failing = false;
};

} // namespace

TEST_F(BoxWriteFailureTest, TheIndexIsAsBeforeAndTheNextWriteCoversTheFailedBytes) {
    auto box = open("failing");
    await(box->putAll({{"a", BoxValue::text("1")}, {"gone", BoxValue::text("x")}}));
    const QByteArray before = readFile(path("failing.box"));

    m_failing = true;
    EXPECT_THROW(await(box->put("a", BoxValue::text("2"))), BoxFileError);
    EXPECT_THROW(await(box->add(BoxValue::text("3"))), BoxFileError);
    EXPECT_THROW(await(box->remove("gone")), BoxFileError);
    EXPECT_EQ(box->keys(), (QList<BoxKey>{"a", "gone"}));
    EXPECT_EQ(box->get("a"), BoxValue::text("1"));
    EXPECT_EQ(box->deletedEntries(), 0);
    EXPECT_EQ(readFile(path("failing.box")), before);

    m_failing = false;
    EXPECT_EQ(await(box->add(BoxValue::text("4"))), 0u); // the failed add gave no key away
    reopenStore();
    StdoutCapture output;
    box = open("failing");
    EXPECT_FALSE(output.take().contains("Recovering"));
    EXPECT_EQ(box->keys(), (QList<BoxKey>{0, "a", "gone"}));
    EXPECT_EQ(box->get(0), BoxValue::text("4"));
}

namespace {

// A file-size limit a few bytes past the box's end: the next write stops part-way, as on a
// disk that fills, and the rest fails with the system's reason.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_before);
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_before;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_previousHandler);
    }

private:
    rlimit m_before{};
    void (*m_previousHandler)(int) = nullptr;
};

QString failureOf(const std::function<void()>& run) {
    try {
        run();
    } catch (const BoxFileError& error) {
        return error.message();
    }
    return QStringLiteral("no failure");
}

} // namespace

TEST_F(BoxStoreTest, FailuresNameTheSystemsReason) {
    auto box = open("limited");
    await(box->put("a", BoxValue::text("1")));
    const qint64 size = QFileInfo(path("limited.box")).size();
    {
        FileSizeLimit limit(rlim_t(size + 8));
        EXPECT_EQ(failureOf([&] { await(box->put("b", BoxValue::text(QString(100, u'x')))); }),
                  QStringLiteral("Could not write to box \"limited\": File too large"));
    }
    EXPECT_EQ(QFileInfo(path("limited.box")).size(), size);

    writeFile(path("a-file"), "not a folder");
    for (const QString& folder : {path("a-file"), path("a-file/varnette")}) {
        BoxStore blocked(folder);
        EXPECT_EQ(
            failureOf([&] { await(blocked.openBox(QStringLiteral("prefs"))); }),
            QStringLiteral("Cannot create the store directory %1: Not a directory.").arg(folder));
    }
}
