/*
 * Follows the player's state and copies what the mini player shows into its properties. Each new
 * state goes from the listener set in `attached` to `show`, which derives the values afresh and
 * passes each to `setAndNotify` with its property's own signal. The subtitle and the progress come
 * from the mini player's rules, the rest straight from the state.
 */
#include "app/feature/player/ui/bars/mini_player_bridge.h"

#include "app/common/set_and_notify.h"
#include "app/feature/player/logic/player_controller_provider.h"
#include "app/feature/player/ui/bars/mini_player_rules.h"
#include "platform/state/provider_container.h"

namespace varnette::app {

MiniPlayerBridge::MiniPlayerBridge(QObject* parent)
    : ScreenBridge(QStringLiteral("MiniPlayer"), QStringLiteral("the mini player"), parent) {}

MiniPlayerBridge::~MiniPlayerBridge() = default;

void MiniPlayerBridge::attached(state::ProviderContainer& container) {
    m_player.follow(
        container, playerControllerProvider,
        [this](const std::optional<PlayerState>&, const PlayerState& next) { show(next); });
}

void MiniPlayerBridge::show(const PlayerState& state) {
    const std::optional<PlayableItem>& item = state.currentItem;
    setAndNotify(this, m_hasItem, item.has_value(), &MiniPlayerBridge::hasItemChanged);
    // Without an item the title is a placeholder and the cover an empty string, so nothing of the
    // last item lingers.
    setAndNotify(this, m_title, item ? item->title : QStringLiteral("未选择播放内容"),
                 &MiniPlayerBridge::titleChanged);
    setAndNotify(this, m_coverUrl, item ? item->coverUrl : QString(),
                 &MiniPlayerBridge::coverUrlChanged);
    setAndNotify(this, m_subtitle, buildMiniPlayerSubtitle(state),
                 &MiniPlayerBridge::subtitleChanged);
    setAndNotify(this, m_progress, buildMiniPlayerProgress(state),
                 &MiniPlayerBridge::progressChanged);
    setAndNotify(this, m_playing, state.isPlaying, &MiniPlayerBridge::playingChanged);
}

} // namespace varnette::app
