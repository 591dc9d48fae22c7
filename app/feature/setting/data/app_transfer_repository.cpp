/*
 * Exports favourites and settings as JSON text and brings such a file back in. An export builds a
 * bundle from the current state and encodes it, and a separate call writes the text to disk. An
 * import can be previewed first, but the preview keeps nothing: importBytes() parses the bytes
 * again and does not depend on it. The heavy steps run on worker threads with their own copies of
 * the data, while the current state and the stores are used from the awaiting coroutine.
 */
#include "app/feature/setting/data/app_transfer_repository.h"

#include "app/core/settings/app_settings_store_provider.h"
#include "app/core/settings/settings_keys.h"
#include "app/core/storage/local_store.h"
#include "app/feature/favorites/logic/favorites_controller.h"
#include "app/feature/setting/data/transfer_file_reader.h"
#include "app/feature/setting/data/transfer_merge.h"
#include "platform/async/worker_result.h"
#include "platform/json/json_writer.h"
#include "platform/state/provider_ref.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QSaveFile>
#include <QThreadPool>
#include <algorithm>
#include <exception>
#include <optional>
#include <qcoro/qcorofuture.h>
#include <type_traits>
#include <utility>
#include <vector>

namespace varnette::app {

namespace {

// Reading a large file and merging it take a while: done on a worker thread, so the window
// keeps drawing. Awaited through a named future: g++ 12 destroys the captures of a temporary in
// an awaited call twice.
template <typename Work>
auto startOffTheUiThread(Work work) {
    return async::startOnWorker(QThreadPool::globalInstance(), std::move(work));
}

// What the preview's worker hands back: the parsed file and, by collection id, the number of its
// memberships.
struct ReadForPreview {
    ParsedTransfer parsed;
    QHash<QString, int> membershipsPerCollection;
};

// The complete favourites after the merge, ready to replace the stored ones, and the file's
// settings. These are carried along whether or not they are wanted; importBytes() decides that
// when it stores them.
struct MergedImport {
    FavoritesState favorites;
    TransferSettings settings;
};

} // namespace

AppTransferRepository::AppTransferRepository(std::shared_ptr<FavoritesLocalRepository> favorites,
                                             CurrentFavorites currentFavorites,
                                             AppSettingsStore settings,
                                             std::function<time::DateTime()> clock)
    : m_favorites(std::move(favorites))
    , m_currentFavorites(std::move(currentFavorites))
    , m_settings(std::move(settings))
    , m_clock(std::move(clock)) {}

// Keeps only what hangs together: memberships whose collection exists, then entries that a kept
// membership refers to. If an item's only membership names a collection that is gone, both the
// membership and the entry are left out. Collections are all kept, even empty ones. The sorts work
// on the bundle's copies and leave the state alone.
FavoritesTransferBundle AppTransferRepository::buildExportBundle(const FavoritesState& state,
                                                                 time::DateTime exportedAt) {
    QSet<QString> collectionIds;
    for (const auto& collection : state.collections) {
        collectionIds.insert(collection.id);
    }
    FavoritesTransferBundle bundle;
    bundle.exportedAt = exportedAt;
    QSet<QString> itemIds;
    for (const auto& membership : state.memberships) {
        if (collectionIds.contains(membership.collectionId())) {
            bundle.memberships.append(membership);
            itemIds.insert(membership.itemId());
        }
    }
    // Grouped by collection id, the latest addition first within each. Equal times keep their
    // order from the state, since the sort is stable.
    std::stable_sort(bundle.memberships.begin(), bundle.memberships.end(),
                     [](const FavoriteMembership& left, const FavoriteMembership& right) {
                         const int order =
                             QString::compare(left.collectionId(), right.collectionId());
                         if (order != 0) {
                             return order < 0;
                         }
                         return left.addedAt().microsecondsSinceEpoch() >
                                right.addedAt().microsecondsSinceEpoch();
                     });
    for (const auto& entry : state.entries) {
        if (itemIds.contains(entry.itemId())) {
            bundle.entries.append(entry);
        }
    }
    std::stable_sort(bundle.entries.begin(), bundle.entries.end(),
                     [](const FavoriteEntry& left, const FavoriteEntry& right) {
                         return QString::compare(left.itemId(), right.itemId()) < 0;
                     });
    bundle.collections = state.collections;
    // The liked collection comes first, whatever its age, and the others follow from the oldest to
    // the newest.
    std::stable_sort(bundle.collections.begin(), bundle.collections.end(),
                     [](const FavoriteCollection& left, const FavoriteCollection& right) {
                         if (left.isLikedCollection() != right.isLikedCollection()) {
                             return left.isLikedCollection();
                         }
                         return left.createdAt.microsecondsSinceEpoch() <
                                right.createdAt.microsecondsSinceEpoch();
                     });
    return bundle;
}

// Adds an entry for each transferred key, in the order of that list, with the key's
// transferDefault as the fallback for the read.
TransferSettings AppTransferRepository::readExportedSettings() const {
    TransferSettings settings;
    for (const auto& key : settings_keys::transferred()) {
        settings.emplace_back(
            QString(key.name),
            m_settings.readString(QString(key.name), QString(key.transferDefault)));
    }
    return settings;
}

QCoro::Task<QString> AppTransferRepository::buildExportJson() {
    // The favourites' state is loaded by the time a wait begun now ends.
    co_await waitForLocalStore();
    // A large library's bundle and its text take a while: made on a worker from a copy of the
    // state, which shares its lists with the controller's.
    const time::DateTime exportedAt = m_clock().toUtc();
    const time::DateTime favoritesExportedAt = m_clock().toUtc();
    // The captures are evaluated here, before the worker starts, so the state and the settings are
    // read on the calling side and the worker sees only its copies. This must stay behind the wait
    // above, or the state might not be loaded yet.
    auto encode = [state = m_currentFavorites(), settings = readExportedSettings(), exportedAt,
                   favoritesExportedAt] {
        AppTransferBundle bundle;
        bundle.exportedAt = exportedAt;
        bundle.favorites = buildExportBundle(state, favoritesExportedAt);
        bundle.settings = settings;
        return QString::fromUtf8(json::writeIndented(bundle.toJson()));
    };
    QFuture<async::WorkerResult<QString>> encoding = startOffTheUiThread(std::move(encode));
    async::WorkerResult<QString> encoded = co_await encoding;
    co_return encoded.take();
}

namespace {

void writeExport(const QString& json, const QString& path) {
    const QFileInfo info(path);
    // Creates missing parent folders too, and also succeeds when the folder is already there.
    if (!QDir().mkpath(info.absolutePath())) {
        throw AppTransferFileError(QStringLiteral("无法创建文件夹 %1").arg(info.absolutePath()));
    }
    // Written beside the target and renamed over it when complete, so a failed write never
    // leaves a truncated file in place of an earlier export.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw AppTransferFileError(QStringLiteral("无法写入 %1：%2").arg(path, file.errorString()));
    }
    // Sizes are compared in bytes, not characters: "我" is one QChar but three bytes in UTF-8, so
    // json.size() would not match the size on disk.
    const QByteArray bytes = json.toUtf8();
    // Qt reports a write cut short by the file system (a size limit, a full disk) only through
    // the size on disk, so that is checked before the file takes the name.
    const bool written =
        file.write(bytes) == bytes.size() && file.flush() && file.size() == bytes.size();
    if (!written || !file.commit()) {
        // Read before the write is cancelled, so that the message carries the error of the failed
        // step.
        const QString reason = file.errorString();
        file.cancelWriting();
        throw AppTransferFileError(QStringLiteral("无法写入 %1：%2").arg(path, reason));
    }
}

} // namespace

QCoro::Task<void> AppTransferRepository::saveExportToPath(QString json, QString path) {
    // Tens of megabytes for a large library: written on a worker.
    auto write = [json = std::move(json), path = std::move(path)] {
        writeExport(json, path);
        // Carries no information, as writeExport() reports a failure only by throwing; the worker
        // just needs a value to return.
        return true;
    };
    QFuture<async::WorkerResult<bool>> writing = startOffTheUiThread(std::move(write));
    async::WorkerResult<bool> written = co_await writing;
    written.take();
}

QCoro::Task<AppImportPreview> AppTransferRepository::previewImport(QByteArray bytes) {
    // Copied before the first wait, so the call further down does not go back to the member.
    const CurrentFavorites currentFavorites = m_currentFavorites;
    // The file's lists grow with the library it came from: read and counted on the worker.
    auto parse = [bytes, clock = localClock()] {
        ReadForPreview read{parseTransferBytes(bytes, clock), {}};
        for (const auto& membership : read.parsed.favorites.memberships) {
            // A missing id starts at 0, so one pass over the memberships counts all collections,
            // instead of one pass for each.
            ++read.membershipsPerCollection[membership.collectionId()];
        }
        return read;
    };
    QFuture<async::WorkerResult<ReadForPreview>> reading = startOffTheUiThread(std::move(parse));
    async::WorkerResult<ReadForPreview> read = co_await reading;
    const ReadForPreview taken = read.take();
    const ParsedTransfer& parsed = taken.parsed;
    const QHash<QString, int>& membershipsPerCollection = taken.membershipsPerCollection;
    // The names below are compared with the current favourites, so these have to be loaded first;
    // with a state that is still empty no conflict would be found.
    co_await waitForLocalStore();
    const FavoritesState current = currentFavorites();
    QSet<QString> existingNames;
    for (const auto& collection : current.collections) {
        // Names are trimmed on both sides but compared with case: "Rock " in the file conflicts
        // with an existing "Rock", "rock" does not. The liked collection never conflicts, as it is
        // recognised by its kind and not by its name.
        const QString name = collection.name.trimmed();
        if (!collection.isLikedCollection() && !name.isEmpty()) {
            existingNames.insert(name);
        }
    }
    AppImportPreview preview;
    for (const auto& collection : parsed.favorites.collections) {
        AppImportCollectionPreview row;
        row.sourceCollectionId = collection.id;
        row.isLikedCollection = collection.isLikedCollection();
        row.name = row.isLikedCollection ? QStringLiteral("我喜欢") : collection.name.trimmed();
        // Gives 0 for a collection without memberships.
        row.itemCount = membershipsPerCollection.value(collection.id);
        row.hasNameConflict = !row.isLikedCollection && existingNames.contains(row.name);
        if (row.isLikedCollection) {
            preview.hasLikedCollection = true;
            preview.likedItemCount = row.itemCount;
        } else {
            ++preview.customCollectionCount;
        }
        if (row.hasNameConflict) {
            // A set, so two collections of the file with the same conflicting name are listed
            // once, though each row carries its own flag.
            preview.conflictingCollectionNames.insert(row.name);
        }
        preview.collections.append(row);
    }
    // Counts entries, not memberships: an item with one entry that is in two collections adds 1
    // here and 1 to each of the two rows, so the rows can add up to more than this total.
    preview.totalEntryCount = int(parsed.favorites.entries.size());
    preview.hasSettings = !parsed.settings.empty();
    co_return preview;
}

QCoro::Task<void> AppTransferRepository::importBytes(QByteArray bytes, bool importLikedCollection,
                                                     bool importSettings,
                                                     QSet<QString> selectedCollectionIds) {
    // Repository, settings store and current favourites are copied into the coroutine before it
    // waits, so nothing after the wait reads a member.
    const auto favorites = m_favorites;
    AppSettingsStore settings = m_settings;
    const FavoritesState current = m_currentFavorites();
    const TransferMergeChoices choices{importLikedCollection, selectedCollectionIds};
    auto merge = [bytes, current, choices, clock = localClock()] {
        ParsedTransfer parsed = parseTransferBytes(bytes, clock);
        return MergedImport{applyTransferImport(current, parsed.favorites, choices, clock),
                            std::move(parsed.settings)};
    };
    QFuture<async::WorkerResult<MergedImport>> merging = startOffTheUiThread(std::move(merge));
    async::WorkerResult<MergedImport> result = co_await merging;
    const MergedImport merged = result.take();
    // Parsing and merging are finished before anything is stored. The favourites go first, so if
    // storing them throws, the settings are left untouched.
    co_await favorites->replaceAll(merged.favorites);
    if (importSettings && !merged.settings.empty()) {
        // QCoro tasks start running when they are called, so the writes are all begun before the
        // first is awaited. They are collected because each still has to be waited for; the keys
        // and texts live in merged, a local that stays until the loop below is through.
        std::vector<QCoro::Task<void>> writes;
        for (const auto& [key, text] : merged.settings) {
            writes.push_back(settings.writeString(key, text));
        }
        for (auto& write : writes) {
            co_await std::move(write);
        }
    }
}

// The repository gets a function that asks the controller each time, not a copy of its state, so
// every export, preview or import starts from the favourites of that moment. The controller is
// captured by reference and has to outlive the repository.
std::unique_ptr<AppTransferRepository> makeAppTransferRepository(state::ProviderRef& ref) {
    FavoritesController& controller = ref.watch(favoritesControllerProvider);
    return std::make_unique<AppTransferRepository>(
        ref.watch(favoritesLocalRepositoryProvider), [&controller] { return controller.state(); },
        ref.watch(appSettingsStoreProvider));
}

} // namespace varnette::app
