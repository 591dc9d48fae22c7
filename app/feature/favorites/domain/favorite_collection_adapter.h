/*
 * Gives the box storage what it needs to keep collections: a type id, a record name and the two
 * conversions between the struct and numbered fields.
 */
#pragma once

#include "app/core/storage/box_record_fields.h"
#include "app/feature/favorites/domain/favorite_collection.h"

namespace varnette::app {

// Type id 1: 0 id, 1 name, 2 isSystem, 3 createdAt, 4 updatedAt.
class FavoriteCollectionAdapter final : public BoxFieldRecordAdapter<FavoriteCollection> {
public:
    static constexpr int kTypeId = 1;
    int typeId() const override { return kTypeId; }

protected:
    QString recordName() const override { return QStringLiteral("FavoriteCollection"); }
    // Both directions must agree on each field's number and kind.
    QList<BoxField> fieldsOf(const FavoriteCollection& record) const override;
    FavoriteCollection fromFields(const BoxFieldTable& fields) const override;
};

} // namespace varnette::app
