#pragma once

#include "app/feature/player/domain/audio_stream_info.h"
#include "app/feature/player/domain/playable_item.h"

#include <QList>
#include <QString>

namespace varnette::app {

// What a resolution gives the player: the completed item, one item per page of its video
// and the chosen stream. A result object: it has no value equality.
struct PlayerLoadResult {
    PlayableItem item;
    QList<PlayableItem> availableParts; // the site's page order
    SharedAudioStream audioStream;      // never null

    QString toString() const;
};

} // namespace varnette::app
