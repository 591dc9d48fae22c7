#pragma once

#include "app/core/storage/box_record_fields.h"
#include "app/feature/favorites/domain/favorite_entry.h"

namespace varnette::app {

// Type id 2: 0 itemId, 1 aid, 2 bvid, 3 title, 4 author, 5 coverUrl, 6 durationText,
// 7 createdAt, 8 updatedAt, 9 cid, 10 page, 11 pageTitle (not the field order).
class FavoriteEntryAdapter final : public BoxFieldRecordAdapter<FavoriteEntry> {
public:
    static constexpr int kTypeId = 2;
    int typeId() const override { return kTypeId; }

protected:
    QString recordName() const override { return QStringLiteral("FavoriteEntry"); }
    QList<BoxField> fieldsOf(const FavoriteEntry& record) const override;
    FavoriteEntry fromFields(const BoxFieldTable& fields) const override;
};

} // namespace varnette::app
