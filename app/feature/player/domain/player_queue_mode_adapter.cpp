/*
 * Converts a queue mode to and from its stored byte, and describes it by name.
 */
#include "app/feature/player/domain/player_queue_mode_adapter.h"

#include "app/core/storage/box_reader.h"
#include "app/core/storage/box_writer.h"

namespace varnette::app {

PlayerQueueMode PlayerQueueModeAdapter::readRecord(BoxReader& reader) const {
    switch (reader.readByte()) {
    case 1:
        return PlayerQueueMode::singleRepeat;
    case 2:
        return PlayerQueueMode::shuffle;
    default:
        return PlayerQueueMode::sequence;
    }
}

void PlayerQueueModeAdapter::writeRecord(BoxWriter& writer, const PlayerQueueMode& mode) const {
    // The enumerator's position is the byte written, so reordering the modes would change what
    // stored records mean: shuffle is written as 2 and must read back from 2.
    writer.writeByte(static_cast<quint8>(mode));
}

BoxValue PlayerQueueModeAdapter::describeRecord(const PlayerQueueMode& mode) const {
    return BoxValue::text(nameOf(mode));
}

} // namespace varnette::app
