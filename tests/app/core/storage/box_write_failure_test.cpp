// A write the file system refuses halfway: the index and the file stay as they were.
#include "tests/app/core/storage/box_test_support.h"

#include "app/core/storage/box_errors.h"

#include <QFileInfo>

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
