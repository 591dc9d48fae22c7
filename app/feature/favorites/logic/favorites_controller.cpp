#include "app/feature/favorites/logic/favorites_controller.h"

#include "app/common/toast_util.h"
#include "app/common/unsaved_change_notice.h"
#include "app/core/storage/local_store.h"
#include "app/feature/player/domain/playable_item.h"
#include "platform/async/spawn.h"
#include "platform/async/worker_result.h"

#include <QThreadPool>
#include <qcoro/qcorofuture.h>

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

namespace varnette::app {

namespace {

const QString kLikedCollectionId = QLatin1String(FavoriteCollection::kLikedId);
const QString kLikedChange = QStringLiteral("“我喜欢”");
const QString kFavoritesChange = QStringLiteral("收藏");

QCoro::Task<FavoritesState>
loadStateOnWorker(std::shared_ptr<FavoritesLocalRepository> repository) {
    auto load = [repository] { return repository->loadState(); };
    QFuture<async::WorkerResult<FavoritesState>> loading =
        async::startOnWorker(QThreadPool::globalInstance(), std::move(load));
    co_await loading;
    // Taken out of the future, which would otherwise share the lists until it goes, so that
    // the first edit in place would copy them whole.
    co_return loading.takeResult().take();
}

} // namespace

FavoritesController::FavoritesController(std::shared_ptr<FavoritesLocalRepository> repository,
                                         Clock now)
    : Controller(repository->loadState())
    , m_repository(std::move(repository))
    , m_now(std::move(now)) {}

FavoritesController::FavoritesController(std::shared_ptr<FavoritesLocalRepository> repository,
                                         StoreOpening opening, Clock now)
    : Controller(FavoritesState())
    , m_repository(std::move(repository))
    , m_now(std::move(now))
    , m_loading(true) {
    async::spawn(loadOnceOpened(std::move(opening)), QStringLiteral("loading the favourites"));
}

// Takes the changes' turn before any change can ask for it, and keeps it until the load is done.
QCoro::Task<void> FavoritesController::loadOnceOpened(StoreOpening opening) {
    const auto alive = liveness();
    async::AsyncMutex::Lock turn = co_await m_changes.lock();
    bool opened = false;
    // Reading and building every record grows with the library: on a worker, while the turn
    // keeps every change waiting for the result.
    const std::shared_ptr<FavoritesLocalRepository> repository = m_repository;
    std::optional<FavoritesState> loaded;
    std::function<QCoro::Task<void>()> load = [&opened, &loaded, alive,
                                               repository]() -> QCoro::Task<void> {
        opened = true;
        if (alive) {
            loaded = co_await loadStateOnWorker(repository);
        }
    };
    try {
        QCoro::Task<void> running = opening(load);
        co_await std::move(running);
    } catch (...) {
        // No change may run on boxes that never opened: the turn goes with the controller.
        if (alive && !opened) {
            m_unopenedTurn = std::move(turn);
        }
        throw;
    }
    if (alive && loaded) {
        m_loading = false;
        m_loadedOnOpen = true;
        replaceState(std::move(*loaded));
    }
}

std::unique_ptr<FavoritesController> buildFavoritesController(state::ProviderRef& ref) {
    std::shared_ptr<FavoritesLocalRepository> repository =
        ref.read(favoritesLocalRepositoryProvider);
    if (!isLocalStoreOpening()) {
        return std::make_unique<FavoritesController>(std::move(repository));
    }
    // The repository holds the boxes by the time the load runs; the store counts as opening
    // until the load has ended, so the screens leave their loading state with the favourites.
    auto opening = [](std::function<QCoro::Task<void>()> load) -> QCoro::Task<void> {
        // Awaited under a name: g++ 12 destroys a temporary's captures in an awaited call twice.
        QCoro::Task<void> loading = loadWithinLocalStoreOpening(std::move(load));
        co_await std::move(loading);
    };
    return std::make_unique<FavoritesController>(std::move(repository), std::move(opening));
}

void FavoritesController::publishStore() {
    replaceState(m_repository->loadState());
}

void FavoritesController::replaceState(FavoritesState next) {
    if (next == state()) {
        return;
    }
    next.change = FavoritesChange::newSeries();
    setState(std::move(next));
}

// A change that fails part-way may have written some of its records: the state then shows
// what the store holds.
UnsavedChangeGuard FavoritesController::guardChange(const QString& what,
                                                    const state::LivenessToken& alive) {
    return UnsavedChangeGuard(what, [this, alive] {
        if (alive) {
            publishStore();
        }
    });
}

// Every operation takes its turn first and checks the controller's liveness after each await:
// the container disposes it at quit, possibly while an operation waits for its turn.

QCoro::Task<void> FavoritesController::initialize() {
    const auto alive = liveness();
    const auto repository = m_repository;
    const async::AsyncMutex::Lock turn = co_await m_changes.lock();
    if (!alive) {
        co_return;
    }
    // At a start the load once the boxes opened has read every record already: they are
    // not read a second time only to be found equal, which kept that heap as well.
    FavoritesState loaded;
    if (m_loadedOnOpen) {
        loaded = co_await repository->initializeLoaded(state());
    } else {
        loaded = co_await repository->initialize();
    }
    if (!alive) {
        co_return;
    }
    replaceState(std::move(loaded));
    const QStringList cutFiles = repository->takeCutFiles();
    if (!cutFiles.isEmpty()) {
        ToastUtil::show(QStringLiteral("部分收藏数据已损坏并已恢复，损坏的部分保存在 %1")
                            .arg(cutFiles.join(QStringLiteral("、"))));
    }
}

QCoro::Task<void> FavoritesController::reload() {
    const auto alive = liveness();
    const auto repository = m_repository;
    const async::AsyncMutex::Lock turn = co_await m_changes.lock();
    if (!alive) {
        co_return;
    }
    FavoritesState loaded = co_await loadStateOnWorker(repository);
    if (alive) {
        replaceState(std::move(loaded));
    }
}

QCoro::Task<void> FavoritesController::replaceInTurn(std::function<QCoro::Task<void>()> replace) {
    const auto alive = liveness();
    const async::AsyncMutex::Lock turn = co_await m_changes.lock();
    if (!alive) {
        co_return;
    }
    const auto repository = m_repository;
    const quint64 changesBefore = repository->changeCount();
    std::exception_ptr failure;
    try {
        co_await replace();
    } catch (...) {
        failure = std::current_exception();
    }
    // Nothing written (a file that doesn't read, a replacement that failed whole): the state
    // is what the store holds still.
    if (!alive || repository->changeCount() == changesBefore) {
        if (failure) {
            std::rethrow_exception(failure);
        }
        co_return;
    }
    if (!failure) {
        // The replacement's records are still decoded in the boxes: a cheap copy.
        publishStore();
    } else {
        // Written part-way: the boxes read their records from the files, which is the cost of
        // the whole store, so on a worker. The turn is held, so nothing writes meanwhile.
        auto load = [repository] { return repository->loadState(); };
        QFuture<async::WorkerResult<FavoritesState>> loading =
            async::startOnWorker(QThreadPool::globalInstance(), std::move(load));
        async::WorkerResult<FavoritesState> loaded = co_await loading;
        if (alive && loaded.value) {
            replaceState(std::move(*loaded.value));
        }
    }
    if (alive) {
        repository->keepRecordsInFilesOnly();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

QCoro::Task<bool> FavoritesController::toggleLiked(PlayableItem item) {
    const auto alive = liveness();
    const UnsavedChangeGuard unsaved = guardChange(kLikedChange, alive);
    const auto repository = m_repository;
    const async::AsyncMutex::Lock turn = co_await m_changes.lock();
    if (!alive) {
        co_return false;
    }
    const QString itemId = item.stableId();
    const time::DateTime now = m_now();
    FavoriteCollection liked = state().likedCollection();
    liked.updatedAt = now;
    const QString membershipId = FavoriteMembership::membershipId(kLikedCollectionId, itemId);
    if (state().hasMembership(membershipId)) {
        const bool orphaned = !state().isItemHeldBesides(itemId, membershipId);
        co_await repository->deleteMembership(membershipId);
        co_await repository->saveCollection(liked);
        if (orphaned) {
            co_await repository->deleteEntry(itemId);
        }
        if (alive) {
            applyToState([&](FavoritesState& favorites) {
                favorites.removeMembership(membershipId);
                favorites.putCollection(liked);
                if (orphaned) {
                    favorites.removeEntry(itemId);
                }
                return true;
            });
        }
        co_return false;
    }
    FavoriteEntry entry = upsertedEntry(item, now);
    // The entry's id text, so that the state's records and the boxes' keys share it.
    FavoriteMembership membership =
        FavoriteMembership::create(kLikedCollectionId, entry.itemId(), now);
    co_await repository->saveEntry(entry);
    co_await repository->saveMembership(membership);
    co_await repository->saveCollection(liked);
    if (alive) {
        applyToState([&](FavoritesState& favorites) {
            favorites.putEntry(std::move(entry));
            favorites.putMembership(std::move(membership));
            favorites.putCollection(std::move(liked));
            return true;
        });
    }
    co_return true;
}

QCoro::Task<bool> FavoritesController::addToCollection(QString collectionId, PlayableItem item) {
    const auto alive = liveness();
    const UnsavedChangeGuard unsaved = guardChange(kFavoritesChange, alive);
    const auto repository = m_repository;
    const async::AsyncMutex::Lock turn = co_await m_changes.lock();
    if (!alive || !state().hasCollection(collectionId)) {
        co_return false;
    }
    const QString itemId = item.stableId();
    const time::DateTime now = m_now();
    FavoriteEntry entry = upsertedEntry(item, now);
    co_await repository->saveEntry(entry);
    if (!alive) {
        co_return false;
    }
    // An item already in the collection keeps the time it was added.
    std::optional<FavoriteMembership> membership;
    if (!state().hasMembership(FavoriteMembership::membershipId(collectionId, itemId))) {
        membership = FavoriteMembership::create(collectionId, entry.itemId(), now);
        co_await repository->saveMembership(*membership);
    }
    if (!alive) {
        co_return false;
    }
    std::optional<FavoriteCollection> touched = touchedCollection(collectionId, now);
    if (touched) {
        co_await repository->saveCollection(*touched);
    }
    if (alive) {
        applyToState([&](FavoritesState& favorites) {
            bool changed = favorites.putEntry(std::move(entry));
            if (membership) {
                changed = favorites.putMembership(std::move(*membership)) || changed;
            }
            if (touched) {
                changed = favorites.putCollection(std::move(*touched)) || changed;
            }
            return changed;
        });
    }
    co_return true;
}

QCoro::Task<bool> FavoritesController::removeFromCollection(QString collectionId, QString itemId) {
    const auto alive = liveness();
    const UnsavedChangeGuard unsaved = guardChange(kFavoritesChange, alive);
    const auto repository = m_repository;
    const async::AsyncMutex::Lock turn = co_await m_changes.lock();
    const QString membershipId = FavoriteMembership::membershipId(collectionId, itemId);
    if (!alive || !state().hasCollection(collectionId) || !state().hasMembership(membershipId)) {
        co_return false;
    }
    const time::DateTime now = m_now();
    const bool orphaned = !state().isItemHeldBesides(itemId, membershipId);
    co_await repository->deleteMembership(membershipId);
    if (!alive) {
        co_return false;
    }
    std::optional<FavoriteCollection> touched = touchedCollection(collectionId, now);
    if (touched) {
        co_await repository->saveCollection(*touched);
    }
    if (orphaned) {
        co_await repository->deleteEntry(itemId);
    }
    if (alive) {
        applyToState([&](FavoritesState& favorites) {
            favorites.removeMembership(membershipId);
            if (touched) {
                favorites.putCollection(std::move(*touched));
            }
            if (orphaned) {
                favorites.removeEntry(itemId);
            }
            return true;
        });
    }
    co_return true;
}

QCoro::Task<void> FavoritesController::createCollection(QString name) {
    const auto alive = liveness();
    const UnsavedChangeGuard unsaved = guardChange(kFavoritesChange, alive);
    const auto repository = m_repository;
    const async::AsyncMutex::Lock turn = co_await m_changes.lock();
    const QString trimmed = name.trimmed();
    if (!alive || trimmed.isEmpty() || hasDuplicateCustomCollectionName(trimmed)) {
        co_return;
    }
    const time::DateTime now = m_now();
    FavoriteCollection collection{QStringLiteral("custom_") +
                                      QString::number(now.microsecondsSinceEpoch()),
                                  trimmed, false, now, now};
    co_await repository->saveCollection(collection);
    if (alive) {
        applyToState([&](FavoritesState& favorites) {
            return favorites.putCollection(std::move(collection));
        });
    }
}

QCoro::Task<bool> FavoritesController::renameCollection(QString collectionId, QString name) {
    const auto alive = liveness();
    const UnsavedChangeGuard unsaved = guardChange(kFavoritesChange, alive);
    const auto repository = m_repository;
    const async::AsyncMutex::Lock turn = co_await m_changes.lock();
    const QString trimmed = name.trimmed();
    if (!alive || trimmed.isEmpty() || collectionId == kLikedCollectionId) {
        co_return false;
    }
    std::optional<FavoriteCollection> found;
    for (const FavoriteCollection& collection : state().collections) {
        if (collection.id == collectionId) {
            found = collection;
            break;
        }
    }
    if (!found || found->isSystem || hasDuplicateCustomCollectionName(trimmed, collectionId)) {
        co_return false;
    }
    found->name = trimmed;
    found->updatedAt = m_now();
    co_await repository->saveCollection(*found);
    if (alive) {
        applyToState(
            [&](FavoritesState& favorites) { return favorites.putCollection(std::move(*found)); });
    }
    co_return true;
}

QCoro::Task<bool> FavoritesController::deleteCollection(QString collectionId) {
    const auto alive = liveness();
    const UnsavedChangeGuard unsaved = guardChange(kFavoritesChange, alive);
    const auto repository = m_repository;
    const async::AsyncMutex::Lock turn = co_await m_changes.lock();
    if (!alive || collectionId == kLikedCollectionId) {
        co_return false;
    }
    const auto& collections = state().collections;
    const auto found =
        std::find_if(collections.begin(), collections.end(),
                     [&](const FavoriteCollection& c) { return c.id == collectionId; });
    if (found == collections.end() || found->isSystem) {
        co_return false;
    }
    // What the deletion leaves unheld is decided on the state, which holds what the store does.
    FavoritesState after = state();
    after.removeCollection(collectionId);
    QStringList membershipIds;
    for (const FavoriteMembership& membership : state().memberships) {
        if (membership.collectionIdView() == collectionId) {
            membershipIds.append(membership.id());
        }
    }
    QStringList orphanItemIds;
    for (const FavoriteEntry& entry : state().entries) {
        if (!after.findEntry(entry.itemId())) {
            orphanItemIds.append(entry.itemId());
        }
    }
    co_await repository->deleteCollectionRecords(collectionId, std::move(membershipIds),
                                                 std::move(orphanItemIds));
    if (alive) {
        replaceState(std::move(after));
    }
    co_return true;
}

FavoriteEntry FavoritesController::upsertedEntry(const PlayableItem& item,
                                                 time::DateTime now) const {
    FavoriteEntry entry = FavoriteEntry::fromPlayableItem(item, now);
    if (const FavoriteEntry* stored = state().findEntry(entry.itemId())) {
        entry.setCreatedAt(stored->createdAt());
        entry.setItemId(stored->itemId()); // the text the boxes' key holds
    }
    return entry;
}

std::optional<FavoriteCollection>
FavoritesController::touchedCollection(const QString& collectionId, time::DateTime now) const {
    for (const FavoriteCollection& stored : state().collections) {
        if (stored.id == collectionId) {
            FavoriteCollection touched = stored;
            touched.updatedAt = now;
            return touched;
        }
    }
    return std::nullopt;
}

bool FavoritesController::hasDuplicateCustomCollectionName(const QString& name,
                                                           const QString& excludeId) const {
    const QString trimmed = name.trimmed();
    return std::any_of(state().collections.begin(), state().collections.end(),
                       [&](const FavoriteCollection& c) {
                           return !c.isSystem && c.id != excludeId && c.name.trimmed() == trimmed;
                       });
}

} // namespace varnette::app
