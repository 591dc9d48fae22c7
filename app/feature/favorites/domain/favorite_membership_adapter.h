/*
 * Gives the base adapter what it needs to keep memberships in a box: a type id, a record name for
 * texts and the conversion between the record and its numbered fields.
 */
#pragma once

#include "app/core/storage/box_record_fields.h"
#include "app/feature/favorites/domain/favorite_membership.h"

namespace varnette::app {

// Type id 3: 0 id, 1 collectionId, 2 itemId, 3 addedAt.
class FavoriteMembershipAdapter final : public BoxFieldRecordAdapter<FavoriteMembership> {
public:
    static constexpr int kTypeId = 3;
    int typeId() const override { return kTypeId; }

protected:
    QString recordName() const override { return QStringLiteral("FavoriteMembership"); }
    QList<BoxField> fieldsOf(const FavoriteMembership& record) const override;
    FavoriteMembership fromFields(const BoxFieldTable& fields) const override;
};

} // namespace varnette::app
