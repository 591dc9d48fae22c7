#pragma once

#include <QString>

namespace varnette::app {

// The location of a collection's page: "/profile/favorites/" and the id percent-encoded as
// one path segment, so an id holding "/", "?" or "#" cannot reach another route.
QString favoriteCollectionLocation(const QString& collectionId);

} // namespace varnette::app
