// The favourites at scale: 10,000 entries in 20 collections. Opening the three boxes and
// building the snapshot, then one like and one unlike, each written and reloaded.
// Targets on the development machine in Release: open and build under 50 ms, one change
// under 10 ms. Prints the medians.
#include "app/core/storage/box_store.h"
#include "app/feature/favorites/data/favorites_local_repository.h"
#include "app/feature/favorites/logic/favorites_controller.h"
#include "app/feature/player/domain/playable_item.h"
#include "app/record_adapters.h"
#include "platform/async/run_until_done.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace varnette::app;
using varnette::async::runUntilDone;
using varnette::time::DateTime;

namespace {

constexpr int kEntries = 10000;
constexpr int kCollections = 20;
constexpr int kRuns = 31;

// Fixed by n, so fill and the timed likes can name items that are certain to be the same or
// different. The cid starts at 1, not 0, for n = 0.
PlayableItem benchItem(int n) {
    PlayableItem item;
    item.aid = 100000 + n;
    item.bvid = QStringLiteral("BV1%1xyz").arg(n);
    item.title = QStringLiteral("一首很好听的歌 %1 (Live Version)").arg(n);
    item.author = QStringLiteral("某位UP主");
    item.coverUrl =
        QStringLiteral("https://i0.hdslb.com/bfs/archive/%1.jpg").arg(n, 40, 16, QChar('0'));
    item.cid = n * 7 + 1;
    item.page = 1;
    item.pageTitle = QStringLiteral("P1");
    item.durationText = QStringLiteral("4:05");
    return item;
}

// The repository works on boxes opened from the store, so it is declared second and therefore
// destroyed first.
struct OpenFavorites {
    std::unique_ptr<BoxStore> store;
    std::shared_ptr<FavoritesLocalRepository> repository;
};

// Starts from nothing each time: a new store, its adapters, then the three boxes one after
// another. Both fill and the timed runs come through here, so they read and write the same boxes.
OpenFavorites openFavorites(const QString& directory) {
    OpenFavorites open;
    open.store = std::make_unique<BoxStore>(directory);
    registerRecordAdapters(open.store->adapters());
    auto collections = runUntilDone(open.store->openBox(QStringLiteral("favorite_collections")));
    auto entries = runUntilDone(open.store->openBox(QStringLiteral("favorite_entries")));
    auto memberships = runUntilDone(open.store->openBox(QStringLiteral("favorite_memberships")));
    open.repository = std::make_shared<FavoritesLocalRepository>(
        TypedBox<FavoriteCollection>(collections), TypedBox<FavoriteEntry>(entries),
        TypedBox<FavoriteMembership>(memberships));
    return open;
}

// Every entry in one of the 20 collections, and every tenth one liked as well.
void fill(const QString& directory) {
    OpenFavorites open = openFavorites(directory);
    FavoritesState state;
    const DateTime base = DateTime::fromMillisecondsSinceEpoch(1714597710125, false);
    // The liked collection comes on top of the 20 custom ones, so 21 are saved.
    state.collections.append(FavoriteCollection::liked(base));
    for (int c = 0; c < kCollections; ++c) {
        const DateTime at = DateTime::fromMillisecondsSinceEpoch(1714597710125 + c, false);
        state.collections.append(
            {QStringLiteral("custom_%1").arg(c), QStringLiteral("歌单 %1").arg(c), false, at, at});
    }
    for (int n = 0; n < kEntries; ++n) {
        const DateTime at = DateTime::fromMillisecondsSinceEpoch(1714597710125 + n, false);
        const FavoriteEntry entry = FavoriteEntry::fromPlayableItem(benchItem(n), at);
        state.entries.append(entry);
        // The remainder spreads the entries evenly, 500 to a collection; entry 25 goes to
        // "custom_5". With the 1,000 likes added below, 11,000 memberships are saved.
        state.memberships.append(FavoriteMembership::create(
            QStringLiteral("custom_%1").arg(n % kCollections), entry.itemId(), at));
        if (n % 10 == 0) {
            state.memberships.append(FavoriteMembership::create("liked", entry.itemId(), at));
        }
    }
    runUntilDone(open.repository->saveAll(state.collections, state.entries, state.memberships));
}

// Sorts its own copy and takes the middle: index 15 of 31 samples. An even count would give the
// upper of the two middle values, and an empty list must not be passed.
double median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

double elapsedMs(const QElapsedTimer& timer) {
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QTemporaryDir directory;
    fill(directory.path());

    std::vector<double> openAndBuild;
    // Each run opens the folder with a new store, so no box stays open from the run before. The
    // time is taken before the count is checked and before the store is torn down.
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        OpenFavorites open = openFavorites(directory.path());
        const FavoritesState state = open.repository->loadState();
        openAndBuild.push_back(elapsedMs(timer));
        // A load that came back short would look fast, so a wrong count ends the program instead
        // of giving a figure.
        if (state.entries.size() != kEntries) {
            std::fprintf(stderr, "expected %d entries, found %lld\n", kEntries,
                         static_cast<long long>(state.entries.size()));
            return 1;
        }
    }

    // One store and one controller serve all the changes, so these times contain no opening.
    OpenFavorites open = openFavorites(directory.path());
    FavoritesController controller(open.repository);
    std::vector<double> likes;
    std::vector<double> unlikes;
    for (int run = 0; run < kRuns; ++run) {
        // An item that no collection holds: the like stores its entry, the unlike prunes it.
        const PlayableItem item = benchItem(kEntries + run);
        QElapsedTimer timer;
        timer.start();
        runUntilDone(controller.toggleLiked(item));
        likes.push_back(elapsedMs(timer));
        // Restarted so that the unlike is timed apart from the like.
        timer.start();
        // The same call on the same item now takes the like back. The library is at 10,000 entries
        // again before the next run, so later samples do not measure a larger one.
        runUntilDone(controller.toggleLiked(item));
        unlikes.push_back(elapsedMs(timer));
    }

    std::printf("favourites: %d entries, %d collections, median of %d runs\n", kEntries,
                kCollections, kRuns);
    bool met = true;
    // One miss keeps met false whatever follows, and the remaining lines are still printed. The
    // comparison is strict: exactly 10 ms misses a target of 10.
    const auto report = [&met](const char* what, double ms, double target) {
        const bool ok = ms < target;
        met = met && ok;
        std::printf("%s %8.2f ms (target < %.0f) %s\n", what, ms, target, ok ? "ok" : "MISSED");
    };
    report("open the three boxes and build the snapshot:", median(openAndBuild), 50);
    report("like one item, written and reloaded:        ", median(likes), 10);
    report("unlike it, written, pruned and reloaded:    ", median(unlikes), 10);
    // A missed target gives exit code 1, so a script can tell without reading the output.
    return met ? 0 : 1;
}
