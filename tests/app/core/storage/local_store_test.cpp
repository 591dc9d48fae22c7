// initLocalStore: the six boxes, their files, and a failed start.
#include "app/record_adapters.h"
#include "tests/app/core/storage/box_test_support.h"

#include "app/feature/favorites/domain/favorite_entry.h"

#include <QDir>
#include <QFileInfo>

using namespace varnette::app;
using namespace varnette::app::testing;

namespace {

const char* const kBoxes[] = {"prefs",
                              "favorite_collections",
                              "favorite_entries",
                              "favorite_memberships",
                              "player_queue_snapshot",
                              "recent_playback"};

class LocalStoreTest : public ::testing::Test {
protected:
    ~LocalStoreTest() override { await(closeLocalStore()); }
    QString path(const QString& file) const { return m_directory.filePath(file); }
    QTemporaryDir m_directory;
};

} // namespace

TEST_F(LocalStoreTest, OpensTheSixBoxesAndClosesThem) {
    EXPECT_THROW(localStore(), LocalStoreError);
    await(initLocalStore(m_directory.path() + "/store/",
                         registerRecordAdapters)); // created, trailing "/" dropped
    for (const char* name : kBoxes) {
        EXPECT_TRUE(localStore().isBoxOpen(name)) << name;
        EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("store/%1.box").arg(name))));
        EXPECT_EQ(readFile(path(QStringLiteral("store/%1.lock").arg(name))),
                  R"({"isolated":false})");
    }
    EXPECT_THROW(await(initLocalStore(m_directory.path(), registerRecordAdapters)),
                 LocalStoreError);

    await(localStore().typedBox<QString>("prefs").put("k", "v"));
    await(closeLocalStore());
    EXPECT_THROW(localStore(), LocalStoreError);
    EXPECT_EQ(QDir(path("store")).entryList({"*.lock"}, QDir::Files), QStringList());

    await(initLocalStore(m_directory.path() + "/store", registerRecordAdapters));
    EXPECT_EQ(localStore().typedBox<QString>("prefs").get("k"), QStringLiteral("v"));
}

TEST_F(LocalStoreTest, ARecordThatDoesNotDecodeFailsTheStartWithTheBoxNamed) {
    // An entry record that holds only its item id.
    const QByteArray record = fromHex("22 01 00 04 01000000 78");
    BoxWriter frame(recordRegistry());
    frame.writeUint32(4 + 3 + quint32(record.size()) + 4);
    frame.writeKey("x");
    frame.writeBytes(record);
    frame.writeUint32(boxCrc32(frame.bytes()));
    writeFile(path("favorite_entries.box"), frame.bytes());

    try {
        await(initLocalStore(m_directory.path(), registerRecordAdapters));
        ADD_FAILURE() << "started";
    } catch (const LocalStoreError& error) {
        EXPECT_TRUE(error.message().contains("box \"favorite_entries\"")) << error.what();
        EXPECT_TRUE(error.message().contains("FavoriteEntry.aid (field 1) is missing."))
            << error.what();
    }
    // The boxes opened before it were closed again.
    EXPECT_EQ(QDir(m_directory.path()).entryList({"*.lock"}, QDir::Files), QStringList());
    EXPECT_THROW(localStore(), LocalStoreError);
}
