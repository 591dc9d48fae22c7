#pragma once

#include "app/feature/favorites/domain/favorite_entry.h"

#include <QList>
#include <QString>

namespace varnette::app {

// The entries, in order, whose title, author or page title holds the query (trimmed, compared
// in lower case, plain substrings); the list itself for a blank query.
QList<FavoriteEntry> filterFavoriteEntries(const QList<FavoriteEntry>& entries,
                                           const QString& query);

// The texts a query is looked for in, lower-cased once, for a page that filters one list
// many times as the user types.
struct FavoriteEntrySearchText {
    QString title;
    QString author;
    QString pageTitle; // empty when the entry has none

    static FavoriteEntrySearchText of(const FavoriteEntry& entry);
    // `lowerQuery` is trimmed and lower-cased already.
    bool matches(const QString& lowerQuery) const;
};

// The query as the filter compares it: trimmed and lower-cased.
QString favoriteSearchKey(const QString& query);

} // namespace varnette::app
