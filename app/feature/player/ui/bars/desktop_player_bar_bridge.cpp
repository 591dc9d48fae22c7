#include "app/feature/player/ui/bars/desktop_player_bar_bridge.h"

#include "app/common/screen_container.h"
#include "app/feature/favorites/logic/favorites_controller.h"
#include "app/feature/player/logic/player_controller.h"
#include "app/feature/player/logic/player_controller_provider.h"
#include "app/router/app_router_bridge.h"
#include "app/router/player_navigation.h"
#include "platform/async/spawn.h"
#include "platform/state/provider_container.h"

#include <chrono>
#include <exception>

namespace varnette::app {

namespace {

QVariant optionalText(const std::optional<QString>& text) {
    return text ? QVariant(*text) : QVariant();
}

} // namespace

DesktopPlayerBarBridge::DesktopPlayerBarBridge(QObject* parent)
    : QObject(parent) {
    m_view = desktopPlayerBarView(m_state, false);
}

DesktopPlayerBarBridge::~DesktopPlayerBarBridge() = default;

void DesktopPlayerBarBridge::componentComplete() {
    if (state::ProviderContainer* container = ScreenContainer::current()) {
        attach(*container);
    } else {
        // Only a screen test without a run shows the bar so; it shows no item.
        m_logger.i(QStringLiteral("No state container to attach the player bar to"));
    }
}

void DesktopPlayerBarBridge::attach(state::ProviderContainer& container) {
    m_container = &container;
    m_playerSubscription = container.listen(
        playerControllerProvider,
        [this](const std::optional<PlayerState>&, const PlayerState& next) { takeState(next); },
        {.fireImmediately = true});
}

void DesktopPlayerBarBridge::takeState(const PlayerState& state) {
    const bool itemChanged = m_state.currentItem != state.currentItem;
    const bool wasFollowing = m_favoritesSubscription.isActive();
    m_state = state;
    followFavorites(state.currentItem.has_value());
    if (itemChanged || wasFollowing != m_favoritesSubscription.isActive()) {
        m_liked = currentLiked();
    }
    publish(desktopPlayerBarView(m_state, m_liked));
}

void DesktopPlayerBarBridge::followFavorites(bool follow) {
    if (!follow) {
        m_favoritesSubscription.reset();
        return;
    }
    if (m_favoritesSubscription.isActive() || m_favoritesUnavailable || !m_container) {
        return;
    }
    // The heart is secondary: without a favourites store it stays outlined and the bar plays on.
    try {
        m_favoritesSubscription = m_container->listen(
            favoritesControllerProvider,
            [this](const std::optional<FavoritesState>&, const FavoritesState&) {
                m_liked = currentLiked();
                publish(desktopPlayerBarView(m_state, m_liked));
            });
    } catch (const std::exception& error) {
        m_favoritesUnavailable = true;
        m_logger.w(QStringLiteral("The like button cannot follow the favourites: %1")
                       .arg(QString::fromUtf8(error.what())));
    }
}

bool DesktopPlayerBarBridge::currentLiked() const {
    if (!m_state.currentItem || !m_container || !m_favoritesSubscription.isActive()) {
        return false;
    }
    return m_container->read(favoritesControllerProvider).state().isLiked(*m_state.currentItem);
}

void DesktopPlayerBarBridge::publish(const DesktopPlayerBarView& next) {
    const DesktopPlayerBarView before = std::exchange(m_view, next);
    const auto tell = [this](bool changed, void (DesktopPlayerBarBridge::*signal)()) {
        if (changed) {
            Q_EMIT(this->*signal)();
        }
    };
    using B = DesktopPlayerBarBridge;
    tell(before.hasItem != next.hasItem || before.canLike != next.canLike, &B::hasItemChanged);
    tell(before.title != next.title, &B::titleChanged);
    tell(before.coverUrl != next.coverUrl, &B::coverUrlChanged);
    tell(before.liked != next.liked, &B::likedChanged);
    tell(before.canOpenComments != next.canOpenComments, &B::canOpenCommentsChanged);
    tell(before.commentBadge != next.commentBadge, &B::commentBadgeChanged);
    tell(before.canSelectPart != next.canSelectPart, &B::canSelectPartChanged);
    tell(before.partBadge != next.partBadge, &B::partBadgeChanged);
    tell(before.queueControlsEnabled != next.queueControlsEnabled, &B::queueControlsEnabledChanged);
    tell(before.canTogglePlayback != next.canTogglePlayback, &B::canTogglePlaybackChanged);
    tell(before.canGoPrevious != next.canGoPrevious, &B::canGoPreviousChanged);
    tell(before.canGoNext != next.canGoNext, &B::canGoNextChanged);
    tell(before.progressFraction != next.progressFraction || before.positionMs != next.positionMs ||
             before.shownDurationMs != next.shownDurationMs,
         &B::progressFractionChanged);
    tell(before.canSeek != next.canSeek, &B::canSeekChanged);
    tell(before.positionText != next.positionText, &B::positionTextChanged);
    tell(before.durationText != next.durationText, &B::durationTextChanged);
}

QVariant DesktopPlayerBarBridge::commentBadge() const {
    return optionalText(m_view.commentBadge);
}

QVariant DesktopPlayerBarBridge::partBadge() const {
    return optionalText(m_view.partBadge);
}

PlayerController* DesktopPlayerBarBridge::controller() const {
    return m_container ? &m_container->read(playerControllerProvider) : nullptr;
}

void DesktopPlayerBarBridge::toggleLike() {
    if (!m_view.canLike || !m_container || !m_state.currentItem) {
        return;
    }
    const PlayableItem item = *m_state.currentItem;
    state::ProviderContainer* container = m_container;
    async::spawn(
        [](state::ProviderContainer* run, PlayableItem liked) -> QCoro::Task<void> {
            co_await run->read(favoritesControllerProvider).toggleLiked(std::move(liked));
        }(container, item),
        QStringLiteral("toggling the like of the playing item"));
}

void DesktopPlayerBarBridge::openComments() {
    if (!m_view.canOpenComments || !m_state.currentItem) {
        return;
    }
    AppRouterBridge::instance().push(
        QStringLiteral("/comments"),
        QVariant::fromValue(playerBarCommentTarget(*m_state.currentItem)));
}

void DesktopPlayerBarBridge::openPlayer() {
    if (!m_state.currentItem) {
        return;
    }
    async::spawn(openPlayerPage(AppRouterBridge::instance().router(), *m_state.currentItem),
                 QStringLiteral("opening the player page"));
}

void DesktopPlayerBarBridge::seekToFraction(double fraction) {
    if (!m_view.canSeek) {
        return;
    }
    const qint64 target = playerBarSeekTargetMs(m_view.shownDurationMs, fraction);
    if (PlayerController* player = controller()) {
        async::spawn(player->seek(std::chrono::milliseconds(target)),
                     QStringLiteral("seeking from the player bar"));
    }
}

} // namespace varnette::app
