/*
 * Turns a membership into four numbered box fields and back, the numbers 0 to 3 meaning the same
 * in both directions.
 */
#include "app/feature/favorites/domain/favorite_membership_adapter.h"

namespace varnette::app {

QList<BoxField> FavoriteMembershipAdapter::fieldsOf(const FavoriteMembership& record) const {
    // The id is written beside the two ids, so one that is not made of them is stored too.
    return {
        {0, QStringLiteral("id"), BoxValue::text(record.id())},
        {1, QStringLiteral("collectionId"), BoxValue::text(record.collectionId())},
        {2, QStringLiteral("itemId"), BoxValue::text(record.itemId())},
        {3, QStringLiteral("addedAt"), BoxValue::dateTime(record.addedAt())},
    };
}

FavoriteMembership FavoriteMembershipAdapter::fromFields(const BoxFieldTable& fields) const {
    return {
        fields.requireText(0, "id"),
        fields.requireText(1, "collectionId"),
        fields.requireText(2, "itemId"),
        fields.requireDateTime(3, "addedAt"),
    };
}

} // namespace varnette::app
