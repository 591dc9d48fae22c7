#pragma once

#include "app/core/storage/box_record_fields.h"
#include "app/feature/player/data/persisted_playable_item.h"

namespace varnette::app {

// Type id 5: the fields by number in declared order, except replyCount, which is 18
// (replyCountText, publishTimeText and description are 15 to 17).
class PersistedPlayableItemAdapter final : public BoxFieldRecordAdapter<PersistedPlayableItem> {
public:
    static constexpr int kTypeId = 5;
    int typeId() const override { return kTypeId; }

protected:
    QString recordName() const override { return QStringLiteral("PersistedPlayableItem"); }
    QList<BoxField> fieldsOf(const PersistedPlayableItem& record) const override;
    PersistedPlayableItem fromFields(const BoxFieldTable& fields) const override;
};

} // namespace varnette::app
