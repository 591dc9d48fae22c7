// What the favourites keep in memory per liked item, as the program holds them: libraries of
// 1,000 and 100,000 liked items saved as bench_library_scale saves them, each loaded in a fresh
// process through the local store and the favourites' controller. Prints each run's figures
// and, per item (100,000 less 1,000, over 99,000), in bytes: malloc's bytes in use and RssAnon
// once the load after the opening is done (loaded-in-use, loaded-rss), then after the start-up's
// initialize (in-use, rss) and after a malloc_trim(0) there (rss-then-trimmed), after the likes
// and a trim (trimmed-rss); what disposing of the controller frees (state) and then closing the
// store (index: the boxes' keys, places and key texts); and a like with its unlike (median) at
// 100,000 over the same at 1,000. Target: 600 bytes of RssAnon an item. Prints, sets no code.
//   bench_favorites_heap [--likes N]
#include "app/core/storage/local_store.h"
#include "app/feature/favorites/logic/favorites_controller.h"
#include "app/record_adapters.h"
#include "platform/async/run_until_done.h"
#include "platform/state/provider_container.h"
#include "tests/benchmarks/bench_library_store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThreadPool>
#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <map>
#include <string>
#include <vector>

using namespace varnette::app;
using varnette::async::runUntilDone;

namespace {

const int kLibraries[] = {1000, 100000};

double inUseBytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

double rssAnonBytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("RssAnon:")) {
            return line.mid(8).trimmed().split(' ').first().toDouble() * 1024;
        }
    }
    return -1;
}

// Named figures of one run, in bytes (the like in milliseconds).
using Reading = std::map<std::string, double>;

// One library in this process: prints its reading on one line, "name=value" each.
int measure(const QString& folder, int likes) {
    runUntilDone(openLocalStore(folder, registerRecordAdapters));
    openRestOfLocalStore();
    Reading reading;
    {
        varnette::state::ProviderContainer container;
        FavoritesController& favorites = container.read(favoritesControllerProvider);
        runUntilDone(waitForLocalStore());
        QThreadPool::globalInstance()->waitForDone();
        reading["loaded-in-use"] = inUseBytes();
        reading["loaded-rss"] = rssAnonBytes();
        runUntilDone(favorites.initialize());
        // Whatever the load left to the workers (the heap given back) is done.
        QThreadPool::globalInstance()->waitForDone();
        reading["in-use"] = inUseBytes();
        reading["rss"] = rssAnonBytes();
        malloc_trim(0);
        reading["rss-then-trimmed"] = rssAnonBytes();
        std::vector<double> times;
        for (int n = 0; n < likes; ++n) {
            const PlayableItem item = varnette::bench::queueItem(1 + n);
            QElapsedTimer timer;
            timer.start();
            runUntilDone(favorites.toggleLiked(item));
            runUntilDone(favorites.toggleLiked(item));
            times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        }
        std::sort(times.begin(), times.end());
        reading["like-ms"] = times.empty() ? -1 : times[times.size() / 2];
        const double withState = inUseBytes();
        malloc_trim(0);
        reading["trimmed-rss"] = rssAnonBytes();
        container.dispose();
        reading["state"] = withState - inUseBytes();
    }
    const double withIndex = inUseBytes();
    runUntilDone(closeLocalStore());
    reading["index"] = withIndex - inUseBytes();
    for (const auto& [name, value] : reading) {
        std::printf("%s=%.4f ", name.c_str(), value);
    }
    std::printf("\n");
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    int likes = 21;
    if (arguments.size() > 3 && arguments[1] == QLatin1String("--fill")) {
        // Covers named as the loopback image server names them.
        varnette::bench::fillStore(arguments[2], 0, arguments[3].toInt(), 10000, [](int n) {
            return QStringLiteral("http://127.0.0.1:40000/cover/%1.jpg").arg(n);
        });
        return 0;
    }
    if (arguments.size() > 2 && arguments[1] == QLatin1String("--measure")) {
        return measure(arguments[2], arguments.size() > 3 ? arguments[3].toInt() : likes);
    }
    if (arguments.size() > 2 && arguments[1] == QLatin1String("--likes")) {
        likes = arguments[2].toInt();
    }
    std::vector<Reading> readings;
    for (const int liked : kLibraries) {
        QTemporaryDir folder;
        // Filled in a process of its own, so that the measured one starts clean.
        QProcess fill;
        fill.start(application.applicationFilePath(),
                   {QStringLiteral("--fill"), folder.path(), QString::number(liked)});
        fill.waitForFinished(-1);
        QProcess run;
        run.start(application.applicationFilePath(),
                  {QStringLiteral("--measure"), folder.path(), QString::number(likes)});
        run.waitForFinished(-1);
        Reading reading;
        for (const QByteArray& pair : run.readAllStandardOutput().trimmed().split(' ')) {
            const qsizetype equals = pair.indexOf('=');
            if (equals > 0) {
                reading[pair.left(equals).toStdString()] = pair.mid(equals + 1).toDouble();
            }
        }
        if (fill.exitCode() != 0 || run.exitCode() != 0 || !reading.count("rss")) {
            std::fprintf(stderr, "bench_favorites_heap: the run on %d failed\n", liked);
            return 2;
        }
        std::printf("%7d liked:", liked);
        for (const auto& [name, value] : reading) {
            std::printf(" %s %.2f", name.c_str(), name == "like-ms" ? value : value / 1e6);
        }
        std::printf(" (MB, ms)\n");
        readings.push_back(std::move(reading));
    }
    const double items = kLibraries[1] - kLibraries[0];
    std::printf("per liked item (B):");
    for (const auto& [name, value] : readings[1]) {
        if (name != "like-ms") {
            std::printf(" %s %.0f", name.c_str(), (value - readings[0].at(name)) / items);
        }
    }
    std::printf("; RssAnon target 600; like and unlike at %d over %d: %.2f\n", kLibraries[1],
                kLibraries[0], readings[1].at("like-ms") / readings[0].at("like-ms"));
    return 0;
}
