#pragma once

#include "app/core/storage/box_errors.h"
#include "app/core/storage/box_store.h"

#include <QLatin1String>
#include <QString>
#include <functional>
#include <qcoro/qcorotask.h>

namespace varnette::app {

// The six boxes of the application, in the order they are opened.
namespace box_names {
inline constexpr QLatin1String prefs("prefs");
inline constexpr QLatin1String favoriteCollections("favorite_collections");
inline constexpr QLatin1String favoriteEntries("favorite_entries");
inline constexpr QLatin1String favoriteMemberships("favorite_memberships");
inline constexpr QLatin1String playerQueueSnapshot("player_queue_snapshot");
inline constexpr QLatin1String recentPlayback("recent_playback");
} // namespace box_names

// The local store could not be opened: another process holds it, a file error, or a
// record that doesn't decode. The message names the folder, the box and the cause.
class LocalStoreError : public BoxError {
public:
    using BoxError::BoxError;
};

// Another process (a running instance of the program) holds a box of the store.
class LocalStoreLockedError : public LocalStoreError {
public:
    using LocalStoreError::LocalStoreError;
};

// Registers the record adapters of the features; the application supplies it, since the store
// knows no feature.
using RecordAdapterRegistration = std::function<void(BoxAdapterRegistry& registry)>;

// Opens the local store in the per-user application data folder: registers the record
// adapters and opens "prefs", which holds what the window's first frame reads (its place, the
// theme). Fails with LocalStoreError.
QCoro::Task<void> openLocalStore(RecordAdapterRegistration registerAdapters);
// The same in `directory` (tests).
QCoro::Task<void> openLocalStore(QString directory, RecordAdapterRegistration registerAdapters);
// Starts the other five boxes opening on a worker thread (once; nothing without an open
// store): their files are read and decoded there, and they join the store together on a
// later turn of the event loop.
void openRestOfLocalStore();
// Waits until the boxes that openRestOfLocalStore started have opened; fails with
// LocalStoreError (each time asked) when one could not be. Answers at once when none is
// opening. The waits end in the order they began, each on its own turn of the event loop, and
// a wait begun while earlier ones have yet to end waits behind them: writes that wait for the
// store keep the order they were asked in.
QCoro::Task<void> waitForLocalStore();
// Runs `load` once the boxes that openRestOfLocalStore started have opened, within their
// opening: the store counts as opening and waits begun meanwhile end only after it, so a state
// built from the boxes off the UI thread is there when a screen leaves its loading state or a
// wait ends. Fails as waitForLocalStore does, without running `load`.
QCoro::Task<void> loadWithinLocalStoreOpening(std::function<QCoro::Task<void>()> load);
// Calls `attach` once the boxes that openRestOfLocalStore started have joined the store, before
// any wait for them ends (so a handle made while they opened holds them before anything can
// use it); at once when none is opening. Dropped, uncalled, when they fail or the store closes.
void onceLocalStoreOpens(std::function<void()> attach);
// Tests: the boxes that openRestOfLocalStore starts begin to open only once `gate` has ended,
// so that a test sees the program while they are still opening. Empty: at once.
void setLocalStoreOpeningGate(std::function<QCoro::Task<void>()> gate);
// Whether the boxes that openRestOfLocalStore started are still opening (or some wait for
// them has yet to end); what reads them then waits with waitForLocalStore.
bool isLocalStoreOpening();

// Opens the store and waits for all six boxes. Fails with LocalStoreError, the store closed.
QCoro::Task<void> initLocalStore(RecordAdapterRegistration registerAdapters);
// The same in `directory` (tests and tools).
QCoro::Task<void> initLocalStore(QString directory, RecordAdapterRegistration registerAdapters);

// The store that initLocalStore opened; LocalStoreError before that or after closing.
BoxStore& localStore();

// Closes every box and forgets the store, so initLocalStore may run again.
QCoro::Task<void> closeLocalStore();

} // namespace varnette::app
