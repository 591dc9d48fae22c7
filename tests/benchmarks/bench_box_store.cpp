// Opening a box of 10,000 favourite entries, writing one record, and compacting.
// Targets on the development machine: open under 50 ms, one write under 0.2 ms.
#include "app/core/storage/box_store.h"
#include "app/core/storage/local_store.h"
#include "app/feature/favorites/domain/favorite_entry.h"
#include "app/record_adapters.h"
#include "platform/async/run_until_done.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace varnette::app;
using varnette::async::runUntilDone;
using varnette::time::DateTime;

namespace {

constexpr int kEntries = 10000;

// Depends on n alone, so a second call with the same n gives the same item id and a put with it
// replaces the stored record instead of adding one. For n = 3 the id is "bvid:BV13xyz:cid:21".
FavoriteEntry entry(int n) {
    FavoriteEntry e;
    e.setItemId(QStringLiteral("bvid:BV1%1xyz:cid:%2").arg(n).arg(n * 7));
    e.setAid(100000 + n);
    e.setBvid(QStringLiteral("BV1%1xyz").arg(n));
    e.setTitle(QStringLiteral("一首很好听的歌 %1 (Live Version)").arg(n));
    e.setAuthor(QStringLiteral("某位UP主"));
    // The number is padded to 40 hexadecimal digits, so the addresses are equally long whatever n
    // is: 255 becomes 38 zeros and "ff".
    e.setCoverUrl(
        QStringLiteral("https://i0.hdslb.com/bfs/archive/%1.jpg").arg(n, 40, 16, QChar('0')));
    e.setCid(n * 7);
    e.setPage(1);
    e.setPageTitle(QStringLiteral("P1"));
    e.setDurationText(QStringLiteral("4:05"));
    e.setCreatedAt(DateTime::fromMillisecondsSinceEpoch(1714597710125 + n, false));
    e.setUpdatedAt(e.createdAt());
    return e;
}

// The adapters go in before the store is handed out, so no caller can open a box of records
// without them.
std::unique_ptr<BoxStore> makeStore(const QString& directory) {
    auto store = std::make_unique<BoxStore>(directory);
    registerRecordAdapters(store->adapters());
    return store;
}

// A box file of 10,000 entries, written once per run of a benchmark.
void fill(const QString& directory) {
    // This store is local and gone when fill returns, so the benchmark opens the directory with a
    // store of its own.
    auto store = makeStore(directory);
    auto box = runUntilDone(store->openBox(QStringLiteral("favorite_entries")));
    QList<std::pair<BoxKey, BoxValue>> entries;
    for (int n = 0; n < kEntries; ++n) {
        FavoriteEntry e = entry(n);
        entries.append({e.itemId(), BoxValue::recordOf(e)});
    }
    runUntilDone(box->putAll(entries));
}

void openBoxOf10000Entries(benchmark::State& state) {
    QTemporaryDir directory;
    fill(directory.path());
    for (auto _ : state) {
        // Making the store and registering its adapters counts towards the opening time;
        // destroying the store further down does not.
        auto store = makeStore(directory.path());
        auto box = runUntilDone(store->openBox(QStringLiteral("favorite_entries")));
        benchmark::DoNotOptimize(box->length());
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
}

// Rewrites existing entries in turn, so the average includes the compactions they cause.
void writeOneRecord(benchmark::State& state) {
    QTemporaryDir directory;
    fill(directory.path());
    auto store = makeStore(directory.path());
    auto box = runUntilDone(store->openBox(QStringLiteral("favorite_entries")));
    int n = 0;
    for (auto _ : state) {
        // The index wraps, so write 10,001 rewrites entry 0. The keys exist already, which keeps
        // the box at 10,000 live entries while old frames pile up until a compaction.
        FavoriteEntry e = entry(n++ % kEntries);
        runUntilDone(box->put(e.itemId(), BoxValue::recordOf(e)));
    }
    // Worked out from the number of writes, not observed: one compaction for 1,501 rewrites,
    // rounded down, so 3,002 writes report 2 and 1,500 report 0.
    state.counters["compactions"] = n / 1501;
}

// The write that makes a compaction due: 10,000 live entries and 1,501 superseded frames.
void compact(benchmark::State& state) {
    QTemporaryDir directory;
    fill(directory.path());
    auto store = makeStore(directory.path());
    auto box = runUntilDone(store->openBox(QStringLiteral("favorite_entries")));
    for (auto _ : state) {
        state.PauseTiming();
        // Rewrites entries 0 to 1,499 off the clock, which leaves the box one superseded frame
        // short of a compaction. Entry 1,500 is then built before the clock resumes, so only its
        // put is timed.
        for (int n = 0; n < 1500; ++n) {
            FavoriteEntry e = entry(n);
            runUntilDone(box->put(e.itemId(), BoxValue::recordOf(e)));
        }
        FavoriteEntry last = entry(1500);
        state.ResumeTiming();
        runUntilDone(box->put(last.itemId(), BoxValue::recordOf(last)));
        // A count of zero shows that the put did compact. With anything else the time would be
        // that of a plain write, and the next round would not start from a clean count.
        if (box->deletedEntries() != 0) {
            state.SkipWithError("no compaction");
        }
    }
}

} // namespace

BENCHMARK(openBoxOf10000Entries)->Unit(benchmark::kMillisecond);
BENCHMARK(writeOneRecord)->Unit(benchmark::kMicrosecond);
BENCHMARK(compact)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
