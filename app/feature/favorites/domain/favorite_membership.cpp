#include "app/feature/favorites/domain/favorite_membership.h"

namespace varnette::app {

QString FavoriteMembership::toString() const {
    return QStringLiteral("FavoriteMembership(id: %1, collectionId: %2, itemId: %3, addedAt: %4)")
        .arg(m_id, m_collectionId, m_itemId, m_addedAt.toIso8601());
}

} // namespace varnette::app
