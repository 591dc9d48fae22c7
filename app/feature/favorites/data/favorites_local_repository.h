#pragma once

#include "app/core/storage/typed_box.h"
#include "app/feature/favorites/domain/favorites_state.h"
#include "platform/state/provider.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <qcoro/qcorotask.h>

namespace varnette::app {

// The favourites in their three boxes: "favorite_collections" by id, "favorite_entries" by
// item id and "favorite_memberships" by membership id. Keeps no state of its own; reads see
// every write made so far. Store failures reach the caller; the writes before one stay done,
// but for replaceAll, which replaces all three boxes or none.
//
// The operations are virtual so that tests can put a slower or failing store in its place.
class FavoritesLocalRepository {
public:
    FavoritesLocalRepository(TypedBox<FavoriteCollection> collections,
                             TypedBox<FavoriteEntry> entries,
                             TypedBox<FavoriteMembership> memberships);
    virtual ~FavoritesLocalRepository() = default;

    // Without boxes until attachLocalStoreBoxes gives it the local store's three, which open
    // after the window shows; nothing may use it before.
    static std::shared_ptr<FavoritesLocalRepository> beforeLocalStoreOpens();
    void attachLocalStoreBoxes();

    // Stores "我喜欢" when it is missing (the first start), deletes memberships whose entry
    // or collection is missing and entries that no membership holds, then loads, and keeps
    // the records in the files only from then on.
    virtual QCoro::Task<FavoritesState> initialize();
    // The same over `loaded`, what these boxes hold (a load's, kept up to date with every
    // write since): reads no record again, and answers `loaded` itself, its lists shared,
    // unless it pruned or stored something.
    QCoro::Task<FavoritesState> initializeLoaded(FavoritesState loaded);
    // From now on the boxes keep their records in their files only: the caller holds the one
    // decoded copy (a load's) and keeps it up to date with its writes; a later load decodes
    // them from the files. A replacement brings decoded records that stay until the next call.
    void keepRecordsInFilesOnly();
    // The files where opening the three boxes put damaged bytes it cut off; each is answered
    // once.
    QStringList takeCutFiles();
    // Collections "liked" first, then by updatedAt, newest first (equal times: key order).
    virtual FavoritesState loadState() const;
    // Counts the writes, clears and replacements that changed the three boxes since they
    // opened: whoever holds the state knows from it whether the store changed under it.
    quint64 changeCount() const;

    virtual QCoro::Task<void> saveCollection(FavoriteCollection collection);
    virtual QCoro::Task<void> saveEntry(FavoriteEntry entry);
    virtual QCoro::Task<void> saveMembership(FavoriteMembership membership);
    virtual QCoro::Task<void> deleteMembership(QString membershipId);
    virtual QCoro::Task<void> deleteEntry(QString itemId);
    // The collection, its memberships, then the entries no collection holds any more.
    virtual QCoro::Task<void> deleteCollection(QString collectionId);
    // The same, with its memberships and the entries it leaves unheld named by the caller.
    virtual QCoro::Task<void> deleteCollectionRecords(QString collectionId,
                                                      QStringList membershipIds,
                                                      QStringList orphanItemIds);
    // Deletes the entries that no membership refers to.
    virtual QCoro::Task<void> pruneOrphanEntries();
    // Deletes the item's entry when no membership refers to it: after a removal of one of its
    // memberships, it is the only entry that can have lost its last one.
    virtual QCoro::Task<void> pruneOrphanEntry(QString itemId);
    // Replaces everything with `state` (plus "我喜欢" when it lacks one), all three boxes
    // together: a failure, a kill or a quit at any moment leaves either the favourites as they
    // were or all of `state`. Nothing else may write the favourites until it is done.
    virtual QCoro::Task<void> replaceAll(FavoritesState state);
    // Puts the records under their keys, a later record of a key replacing an earlier one.
    virtual QCoro::Task<void> saveAll(QList<FavoriteCollection> collections,
                                      QList<FavoriteEntry> entries,
                                      QList<FavoriteMembership> memberships);

private:
    QCoro::Task<void> ensureLikedCollection();

    TypedBox<FavoriteCollection> m_collections;
    TypedBox<FavoriteEntry> m_entries;
    TypedBox<FavoriteMembership> m_memberships;
};

// Over the local store's three boxes, which it holds once they have opened (at once when they
// have): its users wait for the store before they use it.
std::shared_ptr<FavoritesLocalRepository> favoritesLocalRepository(state::ProviderRef& ref);

// A shared handle: whoever read it keeps a working repository after the provider is disposed,
// and a new one takes the same boxes.
inline const state::Provider<std::shared_ptr<FavoritesLocalRepository>>
    favoritesLocalRepositoryProvider{"favoritesLocalRepositoryProvider", favoritesLocalRepository,
                                     state::Lifetime::AutoDispose};

} // namespace varnette::app
