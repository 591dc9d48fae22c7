/*
 * Builds the built-in liked collection and renders any collection as one line of text.
 */
#include "app/feature/favorites/domain/favorite_collection.h"

namespace varnette::app {

FavoriteCollection FavoriteCollection::liked(std::optional<time::DateTime> now) {
    // One value serves both times, so a new collection starts with createdAt equal to updatedAt.
    const time::DateTime at = now.value_or(time::DateTime::nowLocal());
    return {QLatin1String(kLikedId), QStringLiteral("我喜欢"), true, at, at};
}

QString FavoriteCollection::toString() const {
    return QStringLiteral("FavoriteCollection(id: %1, name: %2, isSystem: %3, createdAt: %4, "
                          "updatedAt: %5)")
        .arg(id, name, isSystem ? QStringLiteral("true") : QStringLiteral("false"),
             createdAt.toIso8601(), updatedAt.toIso8601());
}

} // namespace varnette::app
