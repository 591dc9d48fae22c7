#pragma once

#include "app/core/storage/box_adapter.h"
#include "app/feature/player/domain/player_queue_mode.h"

namespace varnette::app {

// Type id 4: one byte, 0 sequence, 1 single repeat, 2 shuffle; any other byte reads as
// sequence.
class PlayerQueueModeAdapter final : public BoxRecordAdapterOf<PlayerQueueMode> {
public:
    static constexpr int kTypeId = 4;
    int typeId() const override { return kTypeId; }

protected:
    PlayerQueueMode readRecord(BoxReader& reader) const override;
    void writeRecord(BoxWriter& writer, const PlayerQueueMode& mode) const override;
    BoxValue describeRecord(const PlayerQueueMode& mode) const override;
};

} // namespace varnette::app
