#pragma once

#include "app/common/unsaved_change_notice.h"
#include "app/feature/favorites/data/favorites_local_repository.h"
#include "app/feature/favorites/domain/favorites_state.h"
#include "platform/async/async_mutex.h"
#include "platform/state/controller.h"
#include "platform/state/provider_ref.h"
#include "platform/time/date_time.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace varnette::app {

// The one way screens and services change the favourites. Each change decides on the current
// snapshot, writes its records, then applies the same records to the state, which costs what
// changed (the store is loaded again only after an import, a reload or a change that failed
// part-way); one that returns false or does nothing leaves the state untouched. Store failures
// reach the caller, the state keeping the previous snapshot.
//
// The changes run one at a time, in the order they were asked for: each one's decision and
// writes rest on the snapshot that the one before it left, so an unlike that prunes entries
// cannot delete the entry that an add to a collection of the same item is about to refer to.
class FavoritesController : public state::Controller<FavoritesState> {
    Q_OBJECT

public:
    using Clock = std::function<time::DateTime()>;

    explicit FavoritesController(std::shared_ptr<FavoritesLocalRepository> repository,
                                 Clock now = &time::DateTime::nowLocal);
    // Runs the load it is given once the repository's boxes have opened.
    using StoreOpening = std::function<QCoro::Task<void>(std::function<QCoro::Task<void>()> load)>;
    // Over a repository whose boxes are still opening: the state stays empty until `opening`
    // has made the repository usable and run the load; every change asked for meanwhile waits
    // for that and decides on what was loaded. Should `opening` fail, the changes wait for good
    // (the start ends with the store's failure).
    FavoritesController(std::shared_ptr<FavoritesLocalRepository> repository, StoreOpening opening,
                        Clock now = &time::DateTime::nowLocal);

    // Whether the state still waits for the store's boxes to open.
    bool isLoading() const { return m_loading; }

    // "我喜欢" exists afterwards; publishes the loaded favourites.
    QCoro::Task<void> initialize();
    // Publishes what the store holds now (after a replacement behind the controller's back).
    QCoro::Task<void> reload();
    // Runs `replace`, which writes the store behind the controller's back (an import), in the
    // changes' turn and then publishes what the store holds, also when it failed part-way (read
    // on a worker then; its failure is raised afterwards). When it wrote nothing, the state
    // stays as it was. Changes asked for meanwhile wait and decide on its result, so none is
    // lost to it. Nothing runs once the controller is gone.
    QCoro::Task<void> replaceInTurn(std::function<QCoro::Task<void>()> replace);
    // True when the item is liked afterwards.
    QCoro::Task<bool> toggleLiked(PlayableItem item);
    // False only for an unknown collection; refreshes the stored item data.
    QCoro::Task<bool> addToCollection(QString collectionId, PlayableItem item);
    // True when a membership was removed.
    QCoro::Task<bool> removeFromCollection(QString collectionId, QString itemId);
    // Nothing for a blank name or one that another user collection has.
    QCoro::Task<void> createCollection(QString name);
    // False for "liked", a system or unknown collection, a blank or taken name.
    QCoro::Task<bool> renameCollection(QString collectionId, QString name);
    // False for "liked", a system or unknown collection.
    QCoro::Task<bool> deleteCollection(QString collectionId);

private:
    // The item's entry as stored at `now`, keeping the time it was first stored.
    FavoriteEntry upsertedEntry(const PlayableItem& item, time::DateTime now) const;
    std::optional<FavoriteCollection> touchedCollection(const QString& collectionId,
                                                        time::DateTime now) const;
    bool hasDuplicateCustomCollectionName(const QString& name,
                                          const QString& excludeId = QString()) const;
    void publishStore();
    // Replaces the state whole: its followers read it anew.
    void replaceState(FavoritesState next);
    QCoro::Task<void> loadOnceOpened(StoreOpening opening);
    // Applies a change's records to the state in place, noting what they touched for the
    // followers (who keep no copy, so the lists are edited without one); `edit` answers
    // whether it changed anything.
    template <typename Edit>
    void applyToState(Edit edit) {
        editState([&](FavoritesState& favorites) {
            const FavoritesChange before = favorites.change;
            favorites.beginEdit();
            if (edit(favorites)) {
                return true;
            }
            favorites.change = before;
            return false;
        });
    }
    UnsavedChangeGuard guardChange(const QString& what, const state::LivenessToken& alive);

    std::shared_ptr<FavoritesLocalRepository> m_repository;
    Clock m_now;
    async::AsyncMutex m_changes;
    bool m_loading = false;
    // The state is what the load once the boxes opened read, with the changes made since.
    bool m_loadedOnOpen = false;
    async::AsyncMutex::Lock m_unopenedTurn;
};

// Kept for the whole run; built from the store's content, which lacks "我喜欢" until the
// start-up's initialize on a first start. Read while the store's boxes are still opening, it
// loads once they have.
std::unique_ptr<FavoritesController> buildFavoritesController(state::ProviderRef& ref);

inline const state::Provider<FavoritesController> favoritesControllerProvider{
    "favoritesControllerProvider", buildFavoritesController};

} // namespace varnette::app
