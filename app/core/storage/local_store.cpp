/*
 * Opens, hands out and closes the one BoxStore of the process. openLocalStore opens the first box
 * and publishes the store; openRestOfLocalStore then starts a background task for the other boxes,
 * whose outcome stays in the LaterBoxes state. That task, waiting, loading and closing each take a
 * turn on one mutex, so a close cannot remove the store under a running opening. The state sits in
 * plain statics with no guard against other threads, so the calls belong on one thread.
 */
#include "app/core/storage/local_store.h"

#include "platform/async/async_mutex.h"
#include "platform/async/spawn.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace varnette::app {

namespace {

// What the window's first frame reads; the other boxes open while it shows.
const QLatin1String kFirstBox = box_names::prefs;
// kFirstBox is absent because openLocalStore has opened it by then. The favourites' names stand
// both here and in kValuesInFileOnly, as openBoxesOnWorker gets both lists.
const QLatin1String kLaterBoxes[] = {
    box_names::favoriteCollections, box_names::favoriteEntries, box_names::favoriteMemberships,
    box_names::playerQueueSnapshot, box_names::recentPlayback,
};
// Their owner holds the one decoded copy of their records (the favourites' state, loaded from
// the files): opened so, their records never pile up in memory beside it.
const QLatin1String kValuesInFileOnly[] = {
    box_names::favoriteCollections, box_names::favoriteEntries, box_names::favoriteMemberships};

// Null means not open. The reference is to the pointer itself, so that opening can fill it and
// closing can empty it.
std::unique_ptr<BoxStore>& theStore() {
    static std::unique_ptr<BoxStore> store;
    return store;
}

// The later boxes' opening: its turn is held while they open, so a wait or a close comes after.
struct LaterBoxes {
    async::AsyncMutex opening;
    // Makes a second openLaterBoxes on the same store return without opening anything.
    bool started = false;
    // Kept until the store is closed or a new one opens, so every later wait reports it again.
    std::optional<QString> failure;
    // Whether the failure was a BoxLockedError, which decides the exception that throwFailure
    // raises.
    bool locked = false;
    // Set once the boxes are open, which is earlier than the release of the turn.
    bool joined = false;
    std::vector<std::function<void()>> attaching;
};

// Leaves the mutex alone, since closeLocalStore calls this while holding its turn.
void forgetLaterBoxes(LaterBoxes& later) {
    later.started = false;
    later.failure.reset();
    later.locked = false;
    later.joined = false;
    later.attaching.clear();
}

LaterBoxes& laterBoxes() {
    static LaterBoxes later;
    return later;
}

std::function<QCoro::Task<void>()>& openingGate() {
    static std::function<QCoro::Task<void>()> gate;
    return gate;
}

QString openFailure(const QString& directory, const QString& box, const QString& reason) {
    return QStringLiteral("Cannot open the local store in %1: box \"%2\": %3")
        .arg(directory, box, reason);
}

[[noreturn]] void throwFailure(const QString& failure, bool locked) {
    if (locked) {
        throw LocalStoreLockedError(failure);
    }
    throw LocalStoreError(failure);
}

QCoro::Task<void> openLaterBoxes() {
    LaterBoxes& later = laterBoxes();
    // Free unless a close is under way: then the store is gone once the turn comes.
    const async::AsyncMutex::Lock turn = co_await later.opening.lock();
    // Read only after the turn has come, because a close that went first has emptied it. The raw
    // pointer then stays valid across the awaits below: closeLocalStore needs the same turn before
    // it takes the store out.
    BoxStore* store = theStore().get();
    if (!store || later.started) {
        co_return;
    }
    later.started = true;
    // Awaits a copy, so the function and what it captured live on even if the gate is replaced
    // meanwhile.
    if (const std::function<QCoro::Task<void>()> gate = openingGate()) {
        co_await gate(); // the turn is held meanwhile: no close can come
    }
    QStringList names;
    for (QLatin1String name : kLaterBoxes) {
        names.append(QString(name));
    }
    QStringList valuesInFileOnly;
    for (QLatin1String name : kValuesInFileOnly) {
        valuesInFileOnly.append(QString(name));
    }
    const std::optional<BoxOpenFailure> failed =
        co_await store->openBoxesOnWorker(names, valuesInFileOnly);
    if (failed) {
        // The failure arrives as an exception_ptr; rethrowing it is how its type and message are
        // reached.
        try {
            std::rethrow_exception(failed->error);
        } catch (const BoxError& error) {
            later.locked = dynamic_cast<const BoxLockedError*>(&error) != nullptr;
            later.failure = openFailure(store->directory(), failed->box, error.message());
        } catch (const std::exception& error) {
            later.failure =
                openFailure(store->directory(), failed->box, QString::fromLocal8Bit(error.what()));
        }
        // The callbacks are dropped without being run, as the boxes they wait for did not all
        // open.
        later.attaching.clear();
        co_return;
    }
    // Set before the callbacks run: one that calls onceLocalStoreOpens while the turn is still
    // held then runs its function directly, instead of queueing it in a list that is not gone
    // through again. The exchange empties the list first, so the loop walks a vector of its own.
    later.joined = true;
    for (const std::function<void()>& attach : std::exchange(later.attaching, {})) {
        attach();
    }
    // Every box has finished a switch cut short by a kill; the marker has done its work.
    const QString marker = store->box(QString(kFirstBox))->paths().switchMarker;
    // Must come after all the boxes have opened: with the marker gone, a box still to be opened
    // would delete its .next file and fall back to its old content. A failure here comes after the
    // callbacks have run, so waitForLocalStore throws although the boxes are open.
    if (QFileInfo::exists(marker) && !QFile::remove(marker)) {
        later.failure = QStringLiteral("Cannot open the local store in %1: cannot delete %2.")
                            .arg(store->directory(), marker);
    }
}

QString appDataDirectory() {
    const QString directory = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (directory.isEmpty()) {
        throw LocalStoreError(QStringLiteral("Cannot open the local store: the system names no "
                                             "application data folder."));
    }
    return directory;
}

} // namespace

QCoro::Task<void> openLocalStore(RecordAdapterRegistration registerAdapters) {
    co_await openLocalStore(appDataDirectory(), std::move(registerAdapters));
}

QCoro::Task<void> openLocalStore(QString directory, RecordAdapterRegistration registerAdapters) {
    if (theStore()) {
        throw LocalStoreError(QStringLiteral("The local store is already open."));
    }
    // Stays local until the first box is open, so localStore() keeps throwing meanwhile and a
    // failed opening publishes nothing. The adapters are registered before any box opens.
    auto store = std::make_unique<BoxStore>(directory);
    if (registerAdapters) {
        registerAdapters(store->adapters());
    }
    std::optional<QString> failure;
    bool locked = false;
    try {
        co_await store->openBox(QString(kFirstBox));
    } catch (const BoxError& error) {
        locked = dynamic_cast<const BoxLockedError*>(&error) != nullptr;
        failure = openFailure(directory, QString(kFirstBox), error.message());
    }
    if (failure) {
        store.reset(); // drops the lock
        throwFailure(*failure, locked);
    }
    theStore() = std::move(store);
    // Each store starts with fresh state; a leftover `started` would keep its later boxes from
    // opening.
    forgetLaterBoxes(laterBoxes());
}

// Returns without waiting, and a box that fails to open is reported by waitForLocalStore, not
// here. Call it after openLocalStore has finished: with no store the task ends without doing
// anything.
void openRestOfLocalStore() {
    async::spawn(openLaterBoxes(), QStringLiteral("opening the local store"));
}

// Gaining the turn is the wait itself, and it is given back at once. If no opening was started,
// this returns without an error.
QCoro::Task<void> waitForLocalStore() {
    LaterBoxes& later = laterBoxes();
    { const async::AsyncMutex::Lock turn = co_await later.opening.lock(); }
    if (later.failure) {
        throwFailure(*later.failure, later.locked);
    }
}

// Holds the turn while `load` runs, so a close waits for it to finish. `load` must therefore not
// await waitForLocalStore or closeLocalStore, which would wait for the turn held here.
QCoro::Task<void> loadWithinLocalStoreOpening(std::function<QCoro::Task<void>()> load) {
    LaterBoxes& later = laterBoxes();
    const async::AsyncMutex::Lock turn = co_await later.opening.lock();
    if (later.failure) {
        throwFailure(*later.failure, later.locked);
    }
    co_await load();
}

// After a failure the callback is dropped silently; while the boxes are opening it is queued;
// otherwise it runs before this returns, even if no opening was ever started.
void onceLocalStoreOpens(std::function<void()> attach) {
    LaterBoxes& later = laterBoxes();
    if (later.failure) {
        return;
    }
    if (isLocalStoreOpening() && !later.joined) {
        later.attaching.push_back(std::move(attach));
        return;
    }
    attach();
}

void setLocalStoreOpeningGate(std::function<QCoro::Task<void>()> gate) {
    openingGate() = std::move(gate);
}

// True while anyone holds the turn, so also during a load or a close.
bool isLocalStoreOpening() {
    return laterBoxes().opening.isLocked();
}

QCoro::Task<void> initLocalStore(RecordAdapterRegistration registerAdapters) {
    co_await initLocalStore(appDataDirectory(), std::move(registerAdapters));
}

QCoro::Task<void> initLocalStore(QString directory, RecordAdapterRegistration registerAdapters) {
    co_await openLocalStore(std::move(directory), std::move(registerAdapters));
    // Has to come before the wait: the opening must claim the turn first, or the wait would pass
    // with no later box open.
    openRestOfLocalStore();
    // co_await is not allowed inside a catch handler, so the exception is carried out of it and
    // rethrown after the close.
    std::exception_ptr failure;
    try {
        co_await waitForLocalStore();
    } catch (const LocalStoreError&) {
        failure = std::current_exception();
    }
    if (failure) {
        co_await closeLocalStore(); // the boxes opened so far drop their locks
        std::rethrow_exception(failure);
    }
}

// Works as soon as the first box is open, when the later ones may still be missing. The reference
// ends with closeLocalStore, so don't keep it beyond that.
BoxStore& localStore() {
    if (!theStore()) {
        throw LocalStoreError(QStringLiteral("The local store is not open."));
    }
    return *theStore();
}

QCoro::Task<void> closeLocalStore() {
    LaterBoxes& later = laterBoxes();
    const async::AsyncMutex::Lock turn = co_await later.opening.lock();
    forgetLaterBoxes(later);
    // The static is emptied before the await, so localStore() throws from here on instead of
    // handing out a store that is closing. A close with no store open does nothing more.
    std::unique_ptr<BoxStore> store = std::move(theStore());
    if (store) {
        co_await store->close();
    }
}

} // namespace varnette::app
