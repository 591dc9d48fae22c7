#pragma once

#include "app/feature/player/domain/audio_stream_info.h"
#include "app/feature/player/domain/playable_item.h"

#include <QList>
#include <QString>

namespace varnette::app {

// One queue entry resolved for playback: the completed item, the pages of its video and the
// chosen stream. A result object, not changed once made; it has no value equality.
struct ResolvedQueueEntry {
    PlayableItem item{};
    QList<PlayableItem> availableParts{};
    SharedAudioStream audioStream{}; // never null

    // "ResolvedQueueEntry(item: ..., availableParts: [...], audioStream: ...)"
    QString toString() const;
};

} // namespace varnette::app
