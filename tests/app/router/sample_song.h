#pragma once

#include "app/feature/player/domain/playable_item.h"

namespace varnette::app::testing {

// The one item that the routing tests hand to the player and comment routes.
inline PlayableItem sampleSong() {
    PlayableItem item;
    item.bvid = QStringLiteral("BV1xx411c7mD");
    item.cid = 42;
    item.title = QStringLiteral("晴天");
    return item;
}

} // namespace varnette::app::testing
