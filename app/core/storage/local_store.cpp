#include "app/core/storage/local_store.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <memory>
#include <optional>
#include <utility>

namespace varnette::app {

namespace {

std::unique_ptr<BoxStore>& theStore() {
    static std::unique_ptr<BoxStore> store;
    return store;
}

} // namespace

QCoro::Task<void> initLocalStore(RecordAdapterRegistration registerAdapters) {
    const QString directory = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (directory.isEmpty()) {
        throw LocalStoreError(QStringLiteral("Cannot open the local store: the system names no "
                                             "application data folder."));
    }
    co_await initLocalStore(directory, std::move(registerAdapters));
}

QCoro::Task<void> initLocalStore(QString directory, RecordAdapterRegistration registerAdapters) {
    if (theStore()) {
        throw LocalStoreError(QStringLiteral("The local store is already open."));
    }
    auto store = std::make_unique<BoxStore>(directory);
    if (registerAdapters) {
        registerAdapters(store->adapters());
    }
    const QLatin1String order[] = {
        box_names::prefs,
        box_names::favoriteCollections,
        box_names::favoriteEntries,
        box_names::favoriteMemberships,
        box_names::playerQueueSnapshot,
        box_names::recentPlayback,
    };
    std::optional<QString> failure;
    bool locked = false;
    for (QLatin1String name : order) {
        try {
            co_await store->openBox(QString(name));
        } catch (const BoxError& error) {
            locked = dynamic_cast<const BoxLockedError*>(&error) != nullptr;
            failure = QStringLiteral("Cannot open the local store in %1: box \"%2\": %3")
                          .arg(directory, QString(name), error.message());
            break;
        }
    }
    if (!failure) {
        // Every box has finished a switch cut short by a kill; the marker has done its work.
        const QString marker = store->box(QString(order[0]))->paths().switchMarker;
        if (QFileInfo::exists(marker) && !QFile::remove(marker)) {
            failure = QStringLiteral("Cannot open the local store in %1: cannot delete %2.")
                          .arg(directory, marker);
        }
    }
    if (failure) {
        store.reset(); // closes the boxes opened so far and drops their locks
        if (locked) {
            throw LocalStoreLockedError(*failure);
        }
        throw LocalStoreError(*failure);
    }
    theStore() = std::move(store);
}

BoxStore& localStore() {
    if (!theStore()) {
        throw LocalStoreError(QStringLiteral("The local store is not open."));
    }
    return *theStore();
}

QCoro::Task<void> closeLocalStore() {
    std::unique_ptr<BoxStore> store = std::move(theStore());
    if (store) {
        co_await store->close();
    }
}

} // namespace varnette::app
