/*
 * Appends the percent-encoded id to a fixed path: "a/b" gives "/profile/favorites/a%2Fb", pure
 * ASCII, so Latin-1 suffices.
 */
#include "app/router/favorite_collection_location.h"

#include <QUrl>

namespace varnette::app {

QString favoriteCollectionLocation(const QString& collectionId) {
    return QStringLiteral("/profile/favorites/") +
           QString::fromLatin1(QUrl::toPercentEncoding(collectionId));
}

} // namespace varnette::app
