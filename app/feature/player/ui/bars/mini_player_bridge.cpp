#include "app/feature/player/ui/bars/mini_player_bridge.h"

#include "app/common/screen_container.h"
#include "app/feature/player/logic/player_controller_provider.h"
#include "app/feature/player/ui/bars/mini_player_rules.h"
#include "platform/state/provider_container.h"

#include <utility>

namespace varnette::app {

namespace {

// Sets the field and tells its signal, only when the value differs.
template <typename T>
void publishMini(MiniPlayerBridge* bridge, T& field, T value, void (MiniPlayerBridge::*signal)()) {
    if (field == value) {
        return;
    }
    field = std::move(value);
    Q_EMIT(bridge->*signal)();
}

} // namespace

MiniPlayerBridge::MiniPlayerBridge(QObject* parent)
    : QObject(parent) {}

MiniPlayerBridge::~MiniPlayerBridge() = default;

void MiniPlayerBridge::componentComplete() {
    if (state::ProviderContainer* container = ScreenContainer::current()) {
        attach(*container);
    } else {
        m_logger.i(QStringLiteral("No state container to attach the mini player to"));
    }
}

void MiniPlayerBridge::attach(state::ProviderContainer& container) {
    m_playerSubscription = container.listen(
        playerControllerProvider,
        [this](const std::optional<PlayerState>&, const PlayerState& next) { show(next); },
        {.fireImmediately = true});
}

void MiniPlayerBridge::show(const PlayerState& state) {
    const std::optional<PlayableItem>& item = state.currentItem;
    publishMini(this, m_hasItem, item.has_value(), &MiniPlayerBridge::hasItemChanged);
    publishMini(this, m_title, item ? item->title : QStringLiteral("未选择播放内容"),
                &MiniPlayerBridge::titleChanged);
    publishMini(this, m_coverUrl, item ? item->coverUrl : QString(),
                &MiniPlayerBridge::coverUrlChanged);
    publishMini(this, m_subtitle, buildMiniPlayerSubtitle(state),
                &MiniPlayerBridge::subtitleChanged);
    publishMini(this, m_progress, buildMiniPlayerProgress(state),
                &MiniPlayerBridge::progressChanged);
    publishMini(this, m_playing, state.isPlaying, &MiniPlayerBridge::playingChanged);
}

} // namespace varnette::app
