// A box held by one process can't be opened by another, and the holder's files stay as
// they are. The other process is box_dump --hold.
#include "app/record_adapters.h"
#include "tests/app/core/storage/box_test_support.h"

#include "app/core/storage/box_errors.h"

#include <QFileInfo>
#include <QProcess>

using namespace varnette::app;
using namespace varnette::app::testing;

namespace {

class BoxLockTest : public BoxStoreTest {
protected:
    // Starts box_dump --hold on `box` and waits until it holds it.
    std::unique_ptr<QProcess> startHolder(const QString& box) {
        auto holder = std::make_unique<QProcess>();
        holder->start(QStringLiteral(BOX_DUMP_PATH), {"--hold", dir(), box});
        EXPECT_TRUE(holder->waitForStarted(5000));
        EXPECT_TRUE(holder->waitForReadyRead(5000));
        EXPECT_EQ(holder->readLine().trimmed(), "open");
        return holder;
    }
};

} // namespace

TEST_F(BoxLockTest, ASecondProcessCannotOpenAHeldBoxNorTouchItsFiles) {
    auto box = open("prefs");
    await(box->put("theme", BoxValue::text("dark")));
    // As if this process were compacting right now.
    writeFile(path("prefs.compact"), "compaction under way");
    const QString files[] = {"prefs.box", "prefs.lock", "prefs.compact"};
    QList<QByteArray> before;
    for (const QString& file : files) {
        before.append(readFile(path(file)));
    }

    QProcess second;
    second.start(QStringLiteral(BOX_DUMP_PATH), {"--hold", dir(), "prefs"});
    ASSERT_TRUE(second.waitForFinished(5000));
    EXPECT_EQ(second.exitCode(), 1);
    EXPECT_TRUE(second.readAllStandardError().contains("in use by another process"));

    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(QFileInfo::exists(path(files[i]))) << files[i].toStdString();
        EXPECT_EQ(readFile(path(files[i])), before[i]) << files[i].toStdString();
    }
    await(box->put("theme", BoxValue::text("light"))); // still ours
}

TEST_F(BoxLockTest, TheStoreCannotStartWhileAnotherProcessHoldsABox) {
    auto holder = startHolder("favorite_entries");
    EXPECT_THROW(open("favorite_entries"), BoxLockedError);
    EXPECT_TRUE(QFileInfo::exists(path("favorite_entries.lock"))); // the holder's, not deleted

    try {
        await(initLocalStore(dir(), registerRecordAdapters));
        ADD_FAILURE() << "started";
    } catch (const LocalStoreError& error) {
        EXPECT_TRUE(error.message().contains("box \"favorite_entries\"")) << error.what();
        EXPECT_TRUE(error.message().contains("in use by another process")) << error.what();
    }
    EXPECT_FALSE(QFileInfo::exists(path("prefs.lock"))); // the boxes opened first let go

    holder->closeWriteChannel();
    ASSERT_TRUE(holder->waitForFinished(5000));
    EXPECT_EQ(holder->exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(path("favorite_entries.lock")));
    EXPECT_NO_THROW(open("favorite_entries"));
}
