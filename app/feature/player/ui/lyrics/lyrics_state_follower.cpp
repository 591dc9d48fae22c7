/*
 * Connects a screen to the lyrics controller of one container. follow() chooses the container and
 * subscribes; state() and controller() then look the controller up on each call instead of storing
 * it. Until a subscription is active, callers get a null controller and a default state.
 */
#include "app/feature/player/ui/lyrics/lyrics_state_follower.h"

#include "app/common/screen_container.h"
#include "app/feature/player/logic/player_lyrics_controller_provider.h"
#include "platform/state/provider_container.h"

namespace varnette::app {

void LyricsStateFollower::follow(state::ProviderContainer* container,
                                 std::function<void()> changed) {
    m_container = container ? container : ScreenContainer::current();
    if (!m_container) {
        return;
    }
    m_subscription =
        m_container->listen(playerLyricsControllerProvider,
                            [changed = std::move(changed)](const std::optional<PlayerLyricsState>&,
                                                           const PlayerLyricsState&) {
                                // Calling an empty std::function throws, so a follower without a
                                // callback is checked for here.
                                if (changed) {
                                    changed();
                                }
                            });
}

const PlayerLyricsState& LyricsStateFollower::state() const {
    // The result is a reference, so the fallback must outlive the call.
    static const PlayerLyricsState none;
    PlayerLyricsController* lyrics = controller();
    return lyrics ? lyrics->state() : none;
}

PlayerLyricsController* LyricsStateFollower::controller() const {
    if (!m_container || !m_subscription.isActive()) {
        return nullptr;
    }
    return &m_container->read(playerLyricsControllerProvider);
}

} // namespace varnette::app
