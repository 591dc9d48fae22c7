/*
 * Narrows a list of favourites to a typed query: the query becomes a search key once, each entry's
 * texts are lower-cased for the comparison, and an entry stays when one of them contains the key.
 */
#include "app/feature/favorites/logic/favorite_entry_filter.h"

namespace varnette::app {

FavoriteEntrySearchText FavoriteEntrySearchText::of(const FavoriteEntry& entry) {
    return {entry.title().toLower(), entry.author().toLower(),
            entry.pageTitle() ? entry.pageTitle()->toLower() : QString()};
}

bool FavoriteEntrySearchText::matches(const QString& lowerQuery) const {
    return title.contains(lowerQuery) || author.contains(lowerQuery) ||
           pageTitle.contains(lowerQuery);
}

QString favoriteSearchKey(const QString& query) {
    return query.trimmed().toLower();
}

QList<FavoriteEntry> filterFavoriteEntries(const QList<FavoriteEntry>& entries,
                                           const QString& query) {
    const QString key = favoriteSearchKey(query);
    // Every text contains an empty key, so this skips lower-casing entries that would all match
    // anyway.
    if (key.isEmpty()) {
        return entries;
    }
    QList<FavoriteEntry> shown;
    for (const FavoriteEntry& entry : entries) {
        if (FavoriteEntrySearchText::of(entry).matches(key)) {
            shown.append(entry);
        }
    }
    return shown;
}

} // namespace varnette::app
