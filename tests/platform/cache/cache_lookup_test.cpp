/*
 * Checks the cache's bookkeeping without any network. Tests store bytes with putFile, then look
 * them up, replace, remove or measure them, and compare the answers with the files on disk and
 * with rows counted over a separate connection. Time moves only when a test changes the fixture's
 * clock, so dates can be compared exactly. The last tests put an obstacle in the way of the index
 * or the store folder and expect each use to throw.
 */
#include "platform/cache/cache_errors.h"
#include "tests/platform/cache/cache_test_support.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace varnette::cache::test {
namespace {

class CacheLookupTest : public CacheTest {
protected:
    CacheConfig config = makeConfig();
    // Held by pointer so that a test can replace the manager while config, and with it the store
    // on disk, stays the same.
    std::unique_ptr<CacheManager> manager = std::make_unique<CacheManager>(config);
};

TEST_F(CacheLookupTest, PutFileIsFoundWithItsLengthAndDates) {
    const auto put =
        await(manager->putFile(QStringLiteral("song"), "lyrics", QStringLiteral("json")));
    // Separates the time of the put from the time of the lookup, so the two dates below can be
    // told apart.
    now = now.addSecs(60);

    const auto found = await(manager->getFileFromCache(QStringLiteral("song")));

    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->path, put.path);
    EXPECT_EQ(readAll(found->path), QByteArray("lyrics"));
    EXPECT_EQ(found->length, 6);
    // A lookup moves lastUsed but does not extend validTill: put at 12:00 on 1 March and read at
    // 12:01, the object is still valid till 12:00 on 15 March.
    EXPECT_EQ(found->validTill, put.lastUsed.addDays(14));
    EXPECT_EQ(found->lastUsed, now);
    EXPECT_TRUE(found->path.endsWith(QStringLiteral(".json")));
}

TEST_F(CacheLookupTest, UnknownKeyIsAMiss) {
    EXPECT_FALSE(await(manager->getFileFromCache(QStringLiteral("nothing"))).has_value());
}

TEST_F(CacheLookupTest, RowWhoseFileIsGoneIsAMissAndIsDropped) {
    const auto put =
        await(manager->putFile(QStringLiteral("song"), "bytes", QStringLiteral("m4a")));
    // Deleted behind the manager's back, so the index still lists the file.
    ASSERT_TRUE(QFile::remove(put.path));

    EXPECT_FALSE(await(manager->getFileFromCache(QStringLiteral("song"))).has_value());
    // The lookup itself removed the stale row; no separate cleanup ran.
    EXPECT_EQ(rowCount(config), 0);
}

TEST_F(CacheLookupTest, FileNamesAreGeneratedAndKeysAreBoundNotSpliced) {
    // A lower-case UUID without braces, optionally followed by an extension of lower-case letters
    // and digits.
    const QRegularExpression generated(QStringLiteral(
        "^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}(\\.[a-z0-9]+)?$"));
    struct Case {
        QString key;
        QString extension;
        QString expectedSuffix;
    };
    // The extension is lower-cased, so JSON gives .json, and dropped altogether if it holds other
    // characters, as in "../x" or "m 4a". The keys hold path parts, SQL and non-ASCII text, none
    // of which may reach the file name or the statement.
    const QList<Case> cases{
        {QStringLiteral("../../outside"), QStringLiteral("jpg"), QStringLiteral(".jpg")},
        {QStringLiteral("a/b\\c"), QStringLiteral("../x"), QString()},
        {QStringLiteral("'; DROP TABLE cache_objects; --"), QStringLiteral("JSON"),
         QStringLiteral(".json")},
        {QStringLiteral("夜曲 – 周杰伦 ?*"), QStringLiteral("m 4a"), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        // The key is also the content, so reading it back shows that the right object was found.
        const auto put = await(manager->putFile(c.key, c.key.toUtf8(), c.extension));
        const QFileInfo file(put.path);
        EXPECT_EQ(file.absolutePath(), QFileInfo(config.directory).absoluteFilePath());
        EXPECT_TRUE(generated.match(file.fileName()).hasMatch()) << file.fileName().toStdString();
        // An empty expected suffix needs its own check, because endsWith is true for an empty
        // string.
        EXPECT_TRUE(c.expectedSuffix.isEmpty() ? file.suffix().isEmpty()
                                               : file.fileName().endsWith(c.expectedSuffix));
        const auto found = await(manager->getFileFromCache(c.key));
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(readAll(found->path), c.key.toUtf8());
    }
    // One row per key: the table and the earlier rows outlived the key that contains a DROP TABLE
    // statement.
    EXPECT_EQ(rowCount(config), cases.size());
}

TEST_F(CacheLookupTest, PuttingAKeyAgainReplacesTheFileAndDeletesTheOldOne) {
    const auto first = await(manager->putFile(QStringLiteral("k"), "old", QStringLiteral("txt")));
    const auto second =
        await(manager->putFile(QStringLiteral("k"), "newer", QStringLiteral("txt")));

    // Each put writes to a new name instead of overwriting the old file in place.
    EXPECT_NE(first.path, second.path);
    EXPECT_FALSE(QFile::exists(first.path));
    EXPECT_EQ(readAll(await(manager->getFileFromCache(QStringLiteral("k")))->path), "newer");
    EXPECT_EQ(rowCount(config), 1);
}

TEST_F(CacheLookupTest, RemoveFileDeletesFileAndRow) {
    const auto put = await(manager->putFile(QStringLiteral("k"), "x", QStringLiteral("txt")));
    await(manager->removeFile(QStringLiteral("k")));
    // Removing an unknown key completes without an exception.
    await(manager->removeFile(QStringLiteral("never there")));

    EXPECT_FALSE(QFile::exists(put.path));
    EXPECT_EQ(rowCount(config), 0);
}

TEST_F(CacheLookupTest, EmptyCacheDeletesWhatTheIndexListsAndEveryRow) {
    const auto a = await(manager->putFile(QStringLiteral("a"), "1", QStringLiteral("txt")));
    const auto b = await(manager->putFile(QStringLiteral("b"), "22", QStringLiteral("txt")));
    // Created after the puts, which have made the store folder by then. Emptying goes by the
    // index, so a file without a row stays.
    QFile unlisted(config.directory + QStringLiteral("/unlisted.txt"));
    ASSERT_TRUE(unlisted.open(QIODevice::WriteOnly));
    unlisted.close();

    await(manager->emptyCache());

    EXPECT_FALSE(QFile::exists(a.path));
    EXPECT_FALSE(QFile::exists(b.path));
    EXPECT_EQ(filesIn(config.directory), QStringList{QStringLiteral("unlisted.txt")});
    EXPECT_EQ(rowCount(config), 0);
    EXPECT_EQ(await(manager->indexedSizeBytes()), 0);
}

TEST_F(CacheLookupTest, IndexedSizeSumsRecordedLengthsAndARowWithoutOneCountsZero) {
    // A sum over no rows must come out as 0.
    EXPECT_EQ(await(manager->indexedSizeBytes()), 0);
    await(manager->putFile(QStringLiteral("a"), "123", QStringLiteral("txt")));
    await(manager->putFile(QStringLiteral("b"), "12345", QStringLiteral("txt")));
    // Written straight into the table because putFile records a length. The earlier puts have
    // already created the table.
    qtSqlOpener()(config.databasePath)
        ->execute(QStringLiteral("INSERT INTO cache_objects (key, file_name, length, valid_till, "
                                 "last_used) VALUES ('c', 'c.txt', NULL, 0, 0)"),
                  {});

    // 3 + 5 bytes, with the NULL length adding nothing.
    EXPECT_EQ(await(manager->indexedSizeBytes()), 8);
}

TEST_F(CacheLookupTest, ObjectsOutliveTheirManager) {
    await(manager->putFile(QStringLiteral("k"), "kept", QStringLiteral("txt")));
    // The new manager is built before the assignment destroys the old one, so both exist for a
    // moment over the same store. The lookup can then only succeed through the index on disk.
    manager = std::make_unique<CacheManager>(config);

    const auto found = await(manager->getFileFromCache(QStringLiteral("k")));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(readAll(found->path), "kept");
}

TEST_F(CacheLookupTest, IndexThatCannotBeOpenedFailsEveryUse) {
    QDir().mkpath(folder.path());
    // A plain file takes the name of the folder that should hold the database, so
    // index/test_store.db cannot be opened. The manager already exists here; the error shows on
    // use, and on the second use as well.
    QFile blocker(folder.filePath(QStringLiteral("index")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    EXPECT_THROW(await(manager->getFileFromCache(QStringLiteral("k"))), CacheDatabaseError);
    EXPECT_THROW(await(manager->putFile(QStringLiteral("k"), "x", QString())), CacheDatabaseError);
}

TEST_F(CacheLookupTest, StoreInASymlinkedFolderIsRefused) {
    const QString target = folder.filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(target));
    // The link's parent must exist, but the store folder itself must not, since the link takes its
    // name.
    ASSERT_TRUE(QDir().mkpath(filesRoot()));
    ASSERT_TRUE(QFile::link(target, config.directory));

    EXPECT_THROW(await(manager->putFile(QStringLiteral("k"), "x", QString())), CacheDirectoryError);
    // Nothing was written through the link before the refusal.
    EXPECT_TRUE(filesIn(target).isEmpty());
}

} // namespace
} // namespace varnette::cache::test
