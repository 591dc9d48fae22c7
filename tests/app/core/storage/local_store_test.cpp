// initLocalStore: the six boxes, their files, and a failed start.
#include "app/record_adapters.h"
#include "tests/app/core/storage/box_test_support.h"

#include "app/feature/favorites/domain/favorite_entry.h"

#include <QDir>
#include <QFileInfo>

using namespace varnette::app;
using namespace varnette::app::testing;

namespace {

// Checks how the one shared local store starts, stops and fails. initLocalStore returns with the
// six boxes open; openLocalStore returns with prefs alone, openRestOfLocalStore schedules the
// others, and waitForLocalStore waits until they have joined. The tests reach the result through
// localStore(), which throws LocalStoreError while no store is open, and look for the .box and
// .lock files on disk. Since the store outlives a single test, a test has to close it before the
// next start, or that start is refused.
const char* const kBoxes[] = {"prefs",
                              "favorite_collections",
                              "favorite_entries",
                              "favorite_memberships",
                              "player_queue_snapshot",
                              "recent_playback"};

// Gives each test its own directory and closes the shared store afterwards, even when an assertion
// ended the test early. The destructor body runs before m_directory is destroyed, so the boxes are
// closed before their files are removed. Some tests have already closed the store or never got it
// started, so closeLocalStore must accept being called with nothing open.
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
        // The lock file exists while its box is open, and its text is compared byte for byte.
        EXPECT_EQ(readFile(path(QStringLiteral("store/%1.lock").arg(name))),
                  R"({"isolated":false})");
        // The favourites' state holds their one decoded copy.
        EXPECT_EQ(localStore().box(name)->keepsValuesInFileOnly(),
                  QString::fromLatin1(name).startsWith("favorite_"))
            << name;
    }
    // A second start is refused while a store is open, although it names a different directory.
    EXPECT_THROW(await(initLocalStore(m_directory.path(), registerRecordAdapters)),
                 LocalStoreError);

    await(localStore().typedBox<QString>("prefs").put("k", "v"));
    await(closeLocalStore());
    EXPECT_THROW(localStore(), LocalStoreError);
    EXPECT_EQ(QDir(path("store")).entryList({"*.lock"}, QDir::Files), QStringList());

    // The path without the trailing "/" must reach the same files, so the value put before the
    // close is read back.
    await(initLocalStore(m_directory.path() + "/store", registerRecordAdapters));
    EXPECT_EQ(localStore().typedBox<QString>("prefs").get("k"), QStringLiteral("v"));
}

TEST_F(LocalStoreTest, ARecordThatDoesNotDecodeFailsTheStartWithTheBoxNamed) {
    // An entry record that holds only its item id.
    const QByteArray record = fromHex("22 01 00 04 01000000 78");
    BoxWriter frame(recordRegistry());
    // The length counts the whole frame, itself and the checksum included: 4 for the length, 3 for
    // the key "x", 9 for the record and 4 for the checksum make 20.
    frame.writeUint32(4 + 3 + quint32(record.size()) + 4);
    frame.writeKey("x");
    frame.writeBytes(record);
    // The argument is evaluated before the checksum is appended, so it covers the first 16 bytes.
    // With a valid length and checksum the frame itself is accepted, and the failure comes from
    // decoding the record.
    frame.writeUint32(boxCrc32(frame.bytes()));
    writeFile(path("favorite_entries.box"), frame.bytes());

    // A try block instead of EXPECT_THROW, because the message has to be inspected: it must name
    // both the box and the missing field.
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
    // A failed start leaves no half-open store behind for localStore() to return.
    EXPECT_THROW(localStore(), LocalStoreError);
}

TEST_F(LocalStoreTest, TheFolderAndTheBoxesAreTheOwnersAloneAlsoWhenAnEarlierRunMadeThemOpen) {
    constexpr auto kFolder =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    constexpr auto kFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    constexpr auto kOthers = QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // On Unix, Qt also reports the current user's rights in the User flags. They are masked out so
    // that the result compares equal to a plain set of owner, group and other flags.
    const auto mode = [](const QString& file) {
        return QFile::permissions(file) &
               ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    };
    // created: a fresh store in missing folders; mended: a store as an earlier run left it.
    for (const bool earlier : {false, true}) {
        SCOPED_TRACE(earlier ? "mended" : "created");
        const QString folder = path(earlier ? "earlier" : "fresh/store");
        if (earlier) {
            ASSERT_TRUE(QDir().mkpath(folder));
            // Set explicitly, since the mode of a new folder depends on the umask. The folder ends
            // up as 0755 and the boxes below as 0644; the start has to bring them to 0700 and
            // 0600.
            ASSERT_TRUE(QFile::setPermissions(folder, kFolder | QFileDevice::ExeGroup |
                                                          QFileDevice::ExeOther | kOthers));
            for (const char* name : kBoxes) {
                const QString box = folder + QStringLiteral("/%1.box").arg(name);
                writeFile(box, {});
                ASSERT_TRUE(QFile::setPermissions(box, kFile | kOthers));
            }
        }
        await(initLocalStore(folder, registerRecordAdapters));
        EXPECT_EQ(mode(folder), kFolder);
        if (!earlier) {
            // The missing parent folder gets the narrow mode too, not just the last folder of the
            // path.
            EXPECT_EQ(mode(path("fresh")), kFolder);
        }
        for (const char* name : kBoxes) {
            for (const char* extension : {".box", ".lock"}) {
                const QString file = folder + QLatin1Char('/') + name + extension;
                EXPECT_EQ(mode(file), kFile) << file.toStdString();
            }
        }
        // A compaction's new file takes the box's place with its mode.
        Box& prefs = *localStore().box("prefs");
        // The put and the remove leave frames without a live value in the file, so the compaction
        // has something to drop.
        await(prefs.put("k", BoxValue::text("v")));
        await(prefs.remove("k"));
        await(prefs.compact());
        EXPECT_EQ(mode(folder + "/prefs.box"), kFile);
        // Closed inside the loop, because the second round's start would be refused while this
        // store is open.
        await(closeLocalStore());
    }
}

TEST_F(LocalStoreTest, PrefsOpensAtOnceAndTheOtherBoxesJoinOnALaterTurnOfTheEventLoop) {
    await(initLocalStore(m_directory.path(), registerRecordAdapters));
    // Leaves a value on disk in a box that joins late, so the end of the test can show that its
    // content was loaded.
    await(localStore().box("favorite_entries")->put("k", BoxValue::text("liked")));
    await(closeLocalStore());

    await(openLocalStore(m_directory.path(), registerRecordAdapters));
    // True when each box's open state equals whether its name is "prefs". It fails both when prefs
    // is closed and when another box is open.
    const auto onlyPrefsOpen = [] {
        for (const char* name : kBoxes) {
            if (localStore().isBoxOpen(name) != (QLatin1String(name) == QLatin1String("prefs"))) {
                return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(onlyPrefsOpen());
    // Prefs must take writes before the others are open, and the value must survive their joining.
    await(localStore().typedBox<QString>("prefs").put("theme", "dark"));
    // The others join on a later turn of the event loop, never inside the call.
    openRestOfLocalStore();
    EXPECT_TRUE(onlyPrefsOpen());
    EXPECT_THROW(localStore().box("favorite_entries"), BoxError);

    await(waitForLocalStore());
    for (const char* name : kBoxes) {
        EXPECT_TRUE(localStore().isBoxOpen(name)) << name;
    }
    EXPECT_EQ(localStore().box("favorite_entries")->get("k"), BoxValue::text("liked"));
    EXPECT_EQ(localStore().typedBox<QString>("prefs").get("theme"), QStringLiteral("dark"));
}

TEST_F(LocalStoreTest, AStoreClosedWhileItsBoxesOpenLeavesNoLockAndOpensAgain) {
    await(openLocalStore(m_directory.path(), registerRecordAdapters));
    openRestOfLocalStore();
    // No wait comes between scheduling the boxes and closing, so the close meets an opening that
    // is still under way.
    await(closeLocalStore());
    EXPECT_EQ(QDir(m_directory.path()).entryList({"*.lock"}, QDir::Files), QStringList());
    // Waiting after the close must return normally: it neither throws nor hangs on boxes that will
    // no longer join.
    EXPECT_NO_THROW(await(waitForLocalStore()));

    await(initLocalStore(m_directory.path(), registerRecordAdapters));
    for (const char* name : kBoxes) {
        EXPECT_TRUE(localStore().isBoxOpen(name)) << name;
    }
}
