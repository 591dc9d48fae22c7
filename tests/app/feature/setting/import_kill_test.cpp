// An import killed at random moments of its work: every open afterwards finds either the
// favourites as they were or the whole import, never a part, and importing the file again
// gives what one import gives.
#include "app/core/storage/local_store.h"
#include "app/feature/favorites/data/favorites_local_repository.h"
#include "app/feature/setting/data/app_transfer_repository.h"
#include "app/record_adapters.h"
#include "platform/json/json_writer.h"
#include "tests/app/feature/favorites/favorites_fixture.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varnette::app::testing {
namespace {

// A child process imports an export file into a copy of a seeded store and is killed at a
// different moment for each copy. One undisturbed run comes first and supplies both the expected
// result and the duration over which the kills are spread. Stores are compared by a signature that
// leaves out ids and times, since these differ between runs. A store must be closed here before
// its files are copied or a child opens them, and the child must have ended before they are read
// again.
constexpr int kKills = 24;
// The file's liked items start at number 200 and the seed's end at 399, so 200 are in both. The
// merged total is 400 + 5000 - 200 = 5200.
constexpr int kFileLiked = 5000;
constexpr int kFileCollections = 8;
constexpr int kItemsPerCollection = 125;

// The favourites by what the user sees: per collection name its item ids, and every entry's
// item id and title. Ids of imported collections and the "liked" time differ between runs.
using Signature = QMap<QString, QStringList>;

Signature signatureOf(const FavoritesState& state) {
    Signature signature;
    QHash<QString, QString> names;
    for (const FavoriteCollection& collection : state.collections) {
        names.insert(collection.id, collection.name);
        // Naming the key creates an empty list, so a collection without items still counts in the
        // signature's size.
        signature[QStringLiteral("collection ") + collection.name];
    }
    for (const FavoriteMembership& membership : state.memberships) {
        // The names had to be gathered first. A membership whose collection is missing lands under
        // "(none)", so a half-written import shows up as a difference.
        signature[QStringLiteral("collection ") +
                  names.value(membership.collectionId(), QStringLiteral("(none)"))]
            .append(membership.itemId());
    }
    for (const FavoriteEntry& entry : state.entries) {
        signature[QStringLiteral("entries")].append(entry.itemId() + QLatin1Char(' ') +
                                                    entry.title());
    }
    for (QStringList& items : signature) {
        // The order in which the store returns items says nothing about the import, so it is
        // removed before comparing.
        items.sort();
    }
    return signature;
}

// Takes its boxes from the global store, which therefore has to be initialised already and stay
// open while the repository is in use.
std::shared_ptr<FavoritesLocalRepository> openedRepository() {
    BoxStore& store = localStore();
    return std::make_shared<FavoritesLocalRepository>(
        store.typedBox<FavoriteCollection>(QString(box_names::favoriteCollections)),
        store.typedBox<FavoriteEntry>(QString(box_names::favoriteEntries)),
        store.typedBox<FavoriteMembership>(QString(box_names::favoriteMemberships)));
}

// What an open of the store finds, before anything repairs it.
Signature storedSignature(const QString& directory) {
    // The repository's initialize() is left out on purpose here, since the state is wanted just as
    // the opening finds it.
    async::runUntilDone(initLocalStore(directory, registerRecordAdapters));
    const Signature signature = signatureOf(openedRepository()->loadState());
    async::runUntilDone(closeLocalStore());
    return signature;
}

// The title depends on the id alone. An item in both store and file thus has the same signature
// whichever copy wins the merge.
FavoriteEntry killEntry(const QString& bvid, int second) {
    FavoriteEntry entry =
        FavoriteEntry::fromPlayableItem(favoritesTestItem(bvid), favoritesTestTime(second));
    entry.setTitle(QStringLiteral("歌 ") + bvid);
    return entry;
}

// The store before the import: liked items, some of which the file holds again, and one
// collection.
void seedStore(const QString& directory) {
    async::runUntilDone(initLocalStore(directory, registerRecordAdapters));
    const auto favorites = openedRepository();
    async::runUntilDone(favorites->initialize());
    QList<FavoriteEntry> entries;
    QList<FavoriteMembership> memberships;
    for (int n = 0; n < 400; ++n) {
        entries.append(killEntry(QStringLiteral("BVliked%1").arg(n), 1));
        memberships.append(
            FavoriteMembership::create("liked", entries.last().itemId(), favoritesTestTime(1)));
    }
    const FavoriteCollection own{"custom_1", "旧歌单", false, favoritesTestTime(1),
                                 favoritesTestTime(1)};
    for (int n = 0; n < 50; ++n) {
        entries.append(killEntry(QStringLiteral("BVown%1").arg(n), 1));
        memberships.append(
            FavoriteMembership::create(own.id, entries.last().itemId(), favoritesTestTime(1)));
    }
    // Everything is written in one call, then the store is closed so that its files can be copied.
    async::runUntilDone(favorites->saveAll({own}, entries, memberships));
    async::runUntilDone(closeLocalStore());
}

QByteArray exportFile() {
    FavoritesState file;
    file.collections.append(FavoriteCollection::liked(favoritesTestTime(5)));
    // Runs from 200 to 5199, and the later time makes these entries newer than the seed's.
    for (int n = 200; n < 200 + kFileLiked; ++n) {
        file.entries.append(killEntry(QStringLiteral("BVliked%1").arg(n), 5));
        file.memberships.append(FavoriteMembership::create("liked", file.entries.last().itemId(),
                                                           favoritesTestTime(5)));
    }
    for (int c = 0; c < kFileCollections; ++c) {
        const QString id = QStringLiteral("custom_%1").arg(100 + c);
        file.collections.append({id, QStringLiteral("导入 %1").arg(c), false, favoritesTestTime(5),
                                 favoritesTestTime(5)});
        // Adds 8 times 125 entries with ids of their own, which brings the file to 6000 entries.
        for (int n = 0; n < kItemsPerCollection; ++n) {
            file.entries.append(killEntry(QStringLiteral("BVc%1n%2").arg(c).arg(n), 5));
            file.memberships.append(
                FavoriteMembership::create(id, file.entries.last().itemId(), favoritesTestTime(5)));
        }
    }
    AppTransferBundle bundle;
    bundle.exportedAt = favoritesTestTime(6).toUtc();
    // The bundle goes through the repository's own export step, so the child reads the same form a
    // real export has.
    bundle.favorites = AppTransferRepository::buildExportBundle(file, bundle.exportedAt);
    return json::writeIndented(bundle.toJson());
}

// QFile::copy does not overwrite, so each target has to be a fresh directory. A failed assertion
// leaves this helper alone, not the calling test.
void copyStore(const QString& from, const QString& to) {
    QDir().mkpath(to);
    for (const QString& name : QDir(from).entryList({QStringLiteral("*.box")}, QDir::Files)) {
        ASSERT_TRUE(QFile::copy(from + QLatin1Char('/') + name, to + QLatin1Char('/') + name));
    }
}

// The import needs a process of its own, because the kill must end it without any cleanup and
// without taking the test along. Standard output carries the progress lines.
class ImportRun {
public:
    ImportRun(const QString& directory, const QString& file) {
        m_process.setProgram(QStringLiteral(FAVORITES_IMPORT_RUN_PATH));
        m_process.setArguments({directory, file});
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
    }
    // A failed assertion can leave a test early; this keeps the child from writing on in the
    // scratch folder.
    ~ImportRun() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(30000);
        }
    }

    // Reads the output until `line` has come, within the deadline.
    bool waitForLine(const QByteArray& line, QDeadlineTimer deadline) {
        // The newline is part of the search, so a line that has arrived in part does not count
        // yet.
        while (!m_output.contains(line + '\n')) {
            if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning) {
                // The child may have written its last lines just before it ended, so the rest is
                // read once more before answering.
                m_output += m_process.readAllStandardOutput();
                return m_output.contains(line + '\n');
            }
            // At least 1 ms is passed, because a negative timeout would make the wait endless.
            m_process.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
            m_output += m_process.readAllStandardOutput();
        }
        return true;
    }
    // Kills the run once `milliseconds` have passed, unless it ended by then: answers whether
    // it was killed before it had imported.
    bool killAfter(int milliseconds) {
        if (m_process.waitForFinished(milliseconds)) {
            return false;
        }
        m_process.kill();
        // Waits for the process to be really gone, as the caller opens the same files next.
        m_process.waitForFinished(30000);
        // Output may have come in since the last read, so both parts are searched. An import
        // reported as done just before the kill does not count as interrupted.
        return !m_output.contains("imported\n") &&
               !m_process.readAllStandardOutput().contains("imported\n");
    }
    // A crash, a non-zero exit code and a run over two minutes all count as failures.
    bool finishedCleanly() {
        return m_process.waitForFinished(120000) &&
               m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }

private:
    QProcess m_process;
    QByteArray m_output;
};

TEST(ImportKill, AKilledImportLeavesTheOldFavouritesOrTheWholeImport) {
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString seed = scratch.filePath(QStringLiteral("seed"));
    seedStore(seed);
    const QString file = scratch.filePath(QStringLiteral("export.json"));
    {
        // The inner block closes the file, and so flushes it, before a child reads it.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(exportFile());
    }
    const Signature before = storedSignature(seed);

    // One whole run gives the result and how long the import takes.
    const QString whole = scratch.filePath(QStringLiteral("whole"));
    copyStore(seed, whole);
    qint64 importMilliseconds = 0;
    {
        ImportRun run(whole, file);
        // Timing starts at this line of output, so the child's start-up is not counted in the
        // import's duration.
        ASSERT_TRUE(run.waitForLine("importing", QDeadlineTimer(120000)));
        QElapsedTimer importing;
        importing.start();
        ASSERT_TRUE(run.waitForLine("imported", QDeadlineTimer(120000)));
        importMilliseconds = importing.elapsed();
        ASSERT_TRUE(run.finishedCleanly());
    }
    const Signature after = storedSignature(whole);
    ASSERT_EQ(after.value("collection 我喜欢").size(), 200 + kFileLiked);
    // None of the file's collection names exists in the seed, so each of the eight adds one key.
    ASSERT_EQ(after.size(), before.size() + kFileCollections);

    // Kills that come after the import prove little, so at least 24 / 4 = 6 have to interrupt it
    // for the test to pass.
    int killedWhileImporting = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const QString directory = scratch.filePath(QStringLiteral("kill%1").arg(kill));
        copyStore(seed, directory);
        // Spread evenly over the import, each at a point of its own within its share.
        const qint64 share = importMilliseconds / kKills + 1;
        // For an import of 480 ms the share is 480 / 24 + 1 = 21, so kill 3 falls between 63 and
        // 83 ms. The added 1 keeps the range above zero when the import takes less than 24 ms.
        const int at = int(kill * share + QRandomGenerator::global()->bounded(share));
        SCOPED_TRACE(QStringLiteral("kill %1 at %2 ms of %3")
                         .arg(kill)
                         .arg(at)
                         .arg(importMilliseconds)
                         .toStdString());
        {
            ImportRun run(directory, file);
            ASSERT_TRUE(run.waitForLine("importing", QDeadlineTimer(120000)));
            killedWhileImporting += run.killAfter(at) ? 1 : 0;
        }
        // The child has ended with the block above, so this opening meets the files as the kill
        // left them.
        const Signature found = storedSignature(directory);
        EXPECT_TRUE(found == before || found == after)
            << "liked " << found.value("collection 我喜欢").size() << ", entries "
            << found.value("entries").size() << ", collections " << found.size() - 1;
        if (kill == kKills - 1) {
            // Whatever the kill left, the import run again gives the one import's result.
            ImportRun again(directory, file);
            ASSERT_TRUE(again.finishedCleanly());
            const Signature imported = storedSignature(directory);
            if (found == before) {
                EXPECT_EQ(imported, after);
            } else {
                // The first import was complete, so liked items merge into themselves, while the
                // eight collections clash by name and arrive again as renamed copies.
                EXPECT_EQ(imported.value("collection 我喜欢"), after.value("collection 我喜欢"));
                EXPECT_EQ(imported.size(), after.size() + kFileCollections);
            }
        }
    }
    // The import's pace swings with the machine's load, so the first run's time is a guide only.
    EXPECT_GE(killedWhileImporting, kKills / 4) << "the kills land inside the import";
}

} // namespace
} // namespace varnette::app::testing
