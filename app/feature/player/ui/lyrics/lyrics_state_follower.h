#pragma once

#include "app/feature/player/domain/player_lyrics_state.h"
#include "platform/state/subscription.h"

#include <functional>

namespace varnette::state {
class ProviderContainer;
} // namespace varnette::state

namespace varnette::app {

class PlayerLyricsController;

// What the lyric screens share: the run's lyrics controller, followed while the screen lives.
// Without a container (a screen test without a run) it holds the empty state.
class LyricsStateFollower {
public:
    // Follows the controller of `container` (or of the screens' container when null) and calls
    // `changed` on every change of its state.
    void follow(state::ProviderContainer* container, std::function<void()> changed);

    const PlayerLyricsState& state() const;
    PlayerLyricsController* controller() const;

private:
    state::ProviderContainer* m_container = nullptr;
    state::Subscription m_subscription;
};

} // namespace varnette::app
