#pragma once

#include "app/feature/player/logic/player_lyrics_controller.h"
#include "platform/state/provider.h"

#include <memory>

namespace varnette::app {

std::unique_ptr<PlayerLyricsController> buildPlayerLyricsController(state::ProviderRef& ref);

// Kept for the whole run: the root component follows it from the start, so it sees the
// restored item and follows the player while no lyric view is shown.
inline const state::Provider<PlayerLyricsController> playerLyricsControllerProvider{
    "playerLyricsControllerProvider", buildPlayerLyricsController};

} // namespace varnette::app
