#pragma once

#include "app/core/storage/box_record_fields.h"
#include "app/feature/player/data/persisted_playback_queue.h"

namespace varnette::app {

// Type id 6: 0 queue (a list of type-5 records), 1 currentQueueIndex, 2 queueMode (a type-4
// record), 3 queueSourceLabel, 4 resumePositionMs, 5 savedAtEpochMs.
class PersistedPlaybackQueueAdapter final : public BoxFieldRecordAdapter<PersistedPlaybackQueue> {
public:
    static constexpr int kTypeId = 6;
    int typeId() const override { return kTypeId; }

protected:
    QString recordName() const override { return QStringLiteral("PersistedPlaybackQueue"); }
    QList<BoxField> fieldsOf(const PersistedPlaybackQueue& record) const override;
    PersistedPlaybackQueue fromFields(const BoxFieldTable& fields) const override;
};

} // namespace varnette::app
