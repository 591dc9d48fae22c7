#pragma once

#include "app/feature/favorites/domain/favorites_state.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

namespace varnette::app {

// The working copy of the favourites while an import merges into them: three maps that keep
// the order in which their keys first arrived.
class MutableFavorites {
public:
    static MutableFavorites fromState(const FavoritesState& state);
    // "liked" first (a fresh one when missing), then by updatedAt, newest first; entries that
    // no membership names are dropped.
    FavoritesState toState(const std::function<time::DateTime()>& nowLocal) const;

    const FavoriteEntry* entry(const QString& itemId) const;
    const FavoriteMembership* membership(const QString& id) const;
    bool hasCollectionId(const QString& id) const { return m_collections.contains(id); }

    void putCollection(const FavoriteCollection& collection);
    void putEntry(const FavoriteEntry& entry);
    void putMembership(const FavoriteMembership& membership);

    // Whether a collection other than "liked" has exactly `name` once trimmed.
    bool isCustomNameTaken(const QString& name) const;
    // The trimmed name, else with "（导入）", else "（导入 2）", "（导入 3）", … whichever is free.
    QString makeUniqueCollectionName(const QString& name) const;

private:
    void countName(const FavoriteCollection& collection, int change);

    // The trimmed names of the collections other than "liked", with how many hold each.
    QHash<QString, int> m_takenNames;
    // Per name, the copy number to try first (1 is "（导入）"): every copy below it is taken.
    mutable QHash<QString, int> m_copyNumberHints;
    QStringList m_collectionOrder;
    QHash<QString, FavoriteCollection> m_collections;
    QStringList m_entryOrder;
    QHash<QString, FavoriteEntry> m_entries;
    QStringList m_membershipOrder;
    QHash<QString, FavoriteMembership> m_memberships;
};

struct TransferMergeChoices {
    bool importLikedCollection = false;
    QSet<QString> selectedCollectionIds;
};

// Merges the chosen parts of a cleaned file into the current favourites: liked items into
// "liked" (newer entries and later membership times win), each chosen own collection as a
// new collection "custom_<microseconds>" with a name that does not clash. `nowLocal` is the
// clock; an id that the working copy already holds takes the next microsecond, so
// collections made within one microsecond never share an id.
FavoritesState applyTransferImport(const FavoritesState& current, const FavoritesState& imported,
                                   const TransferMergeChoices& choices,
                                   const std::function<time::DateTime()>& nowLocal);

} // namespace varnette::app
