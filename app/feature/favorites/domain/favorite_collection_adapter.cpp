/*
 * Turns a favourites collection into five numbered box fields and back, with no conversion beyond
 * wrapping each value in its box kind.
 */
#include "app/feature/favorites/domain/favorite_collection_adapter.h"

namespace varnette::app {

QList<BoxField> FavoriteCollectionAdapter::fieldsOf(const FavoriteCollection& record) const {
    return {
        {0, QStringLiteral("id"), BoxValue::text(record.id)},
        {1, QStringLiteral("name"), BoxValue::text(record.name)},
        {2, QStringLiteral("isSystem"), BoxValue::boolean(record.isSystem)},
        {3, QStringLiteral("createdAt"), BoxValue::dateTime(record.createdAt)},
        {4, QStringLiteral("updatedAt"), BoxValue::dateTime(record.updatedAt)},
    };
}

FavoriteCollection FavoriteCollectionAdapter::fromFields(const BoxFieldTable& fields) const {
    // The braces read from left to right in the struct's declaration order, so the fields must
    // stay in that order here.
    return {
        fields.requireText(0, "id"),
        fields.requireText(1, "name"),
        fields.requireBoolean(2, "isSystem"),
        fields.requireDateTime(3, "createdAt"),
        fields.requireDateTime(4, "updatedAt"),
    };
}

} // namespace varnette::app
