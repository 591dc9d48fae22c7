// The import of a transfer file at scale, over a real store in a temporary folder: 55,000 liked
// items into favourites that already hold them, and 1,600 chosen collections of one name.
// Targets in Release: under 3 s and under 0.2 s, and the event loop never held more than
// 100 ms while an import runs (the longest gap between the ticks of a 16 ms timer; a window's
// frames wait on the same loop). Prints the figures; exits with 1 when a target is missed.
#include "app/core/settings/app_settings_store.h"
#include "app/core/storage/box_store.h"
#include "app/feature/favorites/data/favorites_local_repository.h"
#include "app/feature/setting/data/app_transfer_repository.h"
#include "app/record_adapters.h"
#include "platform/async/run_until_done.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

using namespace varnette::app;
using varnette::async::runUntilDone;
using varnette::time::DateTime;

namespace {

// Builds transfer files as JSON text in memory, feeds them to the import code and times the
// result. The small JSON helpers produce the records, two bundle functions assemble them, and
// Store wires real repositories to boxes in a folder. measureImport then runs one import while a
// timer ticks, and report compares the figures with the targets. main runs the two cases on
// separate stores, and also checks the stored counts, so a fast import that loses or duplicates
// records still fails.
constexpr int kLikedItems = 55000;
constexpr int kSameNamedCollections = 1600;
constexpr double kLikedTargetMs = 3000;
constexpr double kCollectionsTargetMs = 200;
constexpr double kHeldTargetMs = 100;
// A Debug build takes far longer than the targets; the bench waits for it all the same.
constexpr std::chrono::minutes kPatience{10};

// Distinct `n` give distinct items. The first arg fills every %1, the next %2, then %3: n = 2
// gives itemId "BV12xyz", aid 100002 and cid 15.
QString entryJson(int n) {
    return QStringLiteral(R"j({"itemId": "BV1%1xyz", "aid": %2, "bvid": "BV1%1xyz", )j"
                          R"j("title": "一首很好听的歌 %1 (Live Version)", "author": "某位UP主", )j"
                          R"j("coverUrl": "https://i0.hdslb.com/bfs/archive/%1.jpg", "cid": %3, )j"
                          R"j("page": 1, "pageTitle": "P1", "durationText": "4:05", )j"
                          R"j("createdAt": "2024-01-01T00:00:00.000", )j"
                          R"j("updatedAt": "2024-01-02T00:00:00.000"})j")
        .arg(n)
        .arg(100000 + n)
        .arg(n * 7 + 1);
}

// The item id must be spelled as in entryJson, or the membership points at no entry: ("liked", 5)
// gives id "liked::BV15xyz" for item "BV15xyz".
QString membershipJson(const QString& collectionId, int n) {
    return QStringLiteral(R"j({"id": "%1::BV1%2xyz", "collectionId": "%1", "itemId": "BV1%2xyz", )j"
                          R"j("addedAt": "2024-01-03T00:00:00.000"})j")
        .arg(collectionId)
        .arg(n);
}

// The lists hold finished JSON objects, joined as they are without escaping. An empty list leaves
// "[]", which is still valid JSON.
QByteArray bundleJson(const QStringList& collections, const QStringList& entries,
                      const QStringList& memberships) {
    return (QStringLiteral(R"j({"schemaVersion": 2, "exportedAt": "2024-05-01T12:00:00.000Z", )j"
                           R"j("favorites": {"schemaVersion": 1, "exportedAt": )j"
                           R"j("2024-05-01T12:00:00.000Z", "collections": [)j") +
            collections.join(QStringLiteral(", ")) + QStringLiteral(R"j(], "entries": [)j") +
            entries.join(QStringLiteral(", ")) + QStringLiteral(R"j(], "memberships": [)j") +
            memberships.join(QStringLiteral(", ")) + QStringLiteral(R"j(]}, "settings": {}})j"))
        .toUtf8();
}

QString collectionJson(const QString& id) {
    return QStringLiteral(R"j({"id": "%1", "name": "同名歌单", "isSystem": false, )j"
                          R"j("createdAt": "2024-01-01T00:00:00.000", )j"
                          R"j("updatedAt": "2024-01-02T00:00:00.000"})j")
        .arg(id);
}

// Sends no collection record: the memberships name the collection "liked" by its id alone.
QByteArray likedBundle() {
    QStringList entries;
    QStringList memberships;
    for (int n = 0; n < kLikedItems; ++n) {
        entries.append(entryJson(n));
        memberships.append(membershipJson(QStringLiteral("liked"), n));
    }
    return bundleJson({}, entries, memberships);
}

// Adds the collections' ids to `ids`, which the caller passes on as the chosen set. The ids run
// from custom_0 to custom_1599 under one shared name, and each collection holds one item of its
// own.
QByteArray sameNamedBundle(QSet<QString>& ids) {
    QStringList collections;
    QStringList entries;
    QStringList memberships;
    for (int n = 0; n < kSameNamedCollections; ++n) {
        const QString id = QStringLiteral("custom_%1").arg(n);
        ids.insert(id);
        collections.append(collectionJson(id));
        entries.append(entryJson(n));
        memberships.append(membershipJson(id, n));
    }
    return bundleJson(collections, entries, memberships);
}

class Store {
public:
    explicit Store(const QString& directory)
        : m_store(directory) {
        // Comes before the first openBox, so the adapters are in place when the boxes open.
        registerRecordAdapters(m_store.adapters());
        const auto box = [this](const char* name) {
            return runUntilDone(m_store.openBox(QString::fromLatin1(name)));
        };
        auto collections = box("favorite_collections");
        auto entries = box("favorite_entries");
        auto memberships = box("favorite_memberships");
        auto prefs = box("prefs");
        m_favorites = std::make_shared<FavoritesLocalRepository>(
            TypedBox<FavoriteCollection>(collections), TypedBox<FavoriteEntry>(entries),
            TypedBox<FavoriteMembership>(memberships));
        // The lambda holds its own shared pointer, so the repository it reads lives as long as the
        // callback does.
        m_transfer = std::make_unique<AppTransferRepository>(
            m_favorites, [favorites = m_favorites] { return favorites->loadState(); },
            AppSettingsStore(TypedBox<QString>(prefs)));
    }

    FavoritesLocalRepository& favorites() { return *m_favorites; }
    AppTransferRepository& transfer() { return *m_transfer; }

private:
    // Declared first, so destroyed last: the repositories built on its boxes go before it.
    BoxStore m_store;
    std::shared_ptr<FavoritesLocalRepository> m_favorites;
    std::unique_ptr<AppTransferRepository> m_transfer;
};

struct Measured {
    // The held time includes the timer's own interval, so a loop that is never blocked reads about
    // 16 ms over a longer import, not 0.
    double totalMs = 0;
    double longestHeldMs = 0;
};

// One import, with a 16 ms timer ticking on the same event loop.
Measured measureImport(AppTransferRepository& transfer, const QByteArray& bytes, bool liked,
                       const QSet<QString>& chosen) {
    QElapsedTimer sinceTick;
    double longest = 0;
    // Declared after the values its callback captures by reference, so the timer and its
    // connection are gone before they are.
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(16);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        // Ticks at 16, 32 and 92 ms give gaps of 16, 16 and 60, so the longest is 60.
        longest = std::max(longest, double(sinceTick.nsecsElapsed()) / 1e6);
        sinceTick.start();
    });
    QElapsedTimer total;
    total.start();
    // Started before the import is even called, so work done inside importBytes before it first
    // returns to the loop counts as held time.
    sinceTick.start();
    ticker.start();
    runUntilDone(transfer.importBytes(bytes, liked, false, chosen), kPatience);
    ticker.stop();
    Measured measured;
    measured.totalMs = double(total.nsecsElapsed()) / 1e6;
    // Adds the stretch after the last tick. An import that blocks for 80 ms from start to end lets
    // no tick through; `longest` is still 0 and only this reading shows the 80.
    measured.longestHeldMs = std::max(longest, double(sinceTick.nsecsElapsed()) / 1e6);
    return measured;
}

bool report(const char* what, const Measured& measured, double targetMs) {
    // Both limits are strict and both must hold: 2,900 ms in total with the loop held for 120 ms
    // is a miss.
    const bool met = measured.totalMs < targetMs && measured.longestHeldMs < kHeldTargetMs;
    std::printf("%-44s %9.1f ms (target < %.0f), event loop held at most %6.1f ms "
                "(target < %.0f): %s\n",
                what, measured.totalMs, targetMs, measured.longestHeldMs, kHeldTargetMs,
                met ? "met" : "MISSED");
    return met;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
#ifndef NDEBUG
    std::printf("bench_import: a Debug build; the targets are for Release\n");
#endif
    bool met = true;
    {
        // The second import finds every item stored: the merge compares each one.
        QTemporaryDir directory;
        // Declared after the folder, so the store closes before the folder is removed.
        Store store(directory.path());
        const QByteArray bytes = likedBundle();
        // Fills the store and is not timed.
        runUntilDone(store.transfer().importBytes(bytes, true, false, {}), kPatience);
        const Measured measured = measureImport(store.transfer(), bytes, true, {});
        const qsizetype stored = store.favorites().loadState().entries.size();
        std::printf("liked items: a %.1f MB file, %lld stored\n", double(bytes.size()) / 1e6,
                    static_cast<long long>(stored));
        // report stands on the left of && so that its line is printed even after an earlier miss.
        met = report("import 55,000 liked items", measured, kLikedTargetMs) && met;
        // The second import must leave exactly 55,000 entries, neither doubled nor dropped.
        met = stored == kLikedItems && met;
    }
    {
        QTemporaryDir directory;
        Store store(directory.path());
        QSet<QString> chosen;
        // Fills `chosen`, so it has to run before the import that takes it.
        const QByteArray bytes = sameNamedBundle(chosen);
        const Measured measured = measureImport(store.transfer(), bytes, false, chosen);
        const qsizetype stored = store.favorites().loadState().collections.size();
        std::printf("same-named collections: a %.1f MB file, %lld collections stored\n",
                    double(bytes.size()) / 1e6, static_cast<long long>(stored));
        met = report("import 1,600 collections of one name", measured, kCollectionsTargetMs) && met;
        // The store is expected to hold one collection besides the imported ones, 1,601 in all;
        // merging those of equal name would give fewer.
        met = stored == kSameNamedCollections + 1 && met;
    }
    return met ? 0 : 1;
}
