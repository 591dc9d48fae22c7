/*
 * Keeps one view of the player bar up to date and carries out the bar's own actions. Player states
 * enter through `takeState`, favourites changes through the listener set in `followFavorites`;
 * both rebuild the view and hand it to `show`, which alone updates `m_view` after construction.
 * The actions check that view or the current item before they act, and start the like, the seek
 * and the player page as spawned tasks. Nothing is followed until `attached` has run.
 */
#include "app/feature/player/ui/bars/desktop_player_bar_bridge.h"

#include "app/common/set_and_notify.h"
#include "app/feature/favorites/logic/favorites_controller.h"
#include "app/feature/player/logic/player_controller.h"
#include "app/feature/player/logic/player_controller_provider.h"
#include "app/router/app_router_bridge.h"
#include "app/router/player_navigation.h"
#include "platform/async/spawn.h"
#include "platform/state/provider_container.h"

#include <chrono>
#include <exception>
#include <tuple>

namespace varnette::app {

namespace {

QVariant optionalText(const std::optional<QString>& text) {
    return text ? QVariant(*text) : QVariant();
}

} // namespace

DesktopPlayerBarBridge::DesktopPlayerBarBridge(QObject* parent)
    : ScreenBridge(QStringLiteral("DesktopPlayerBar"), QStringLiteral("the player bar"), parent) {
    // Built from a default state, so that QML reads the placeholder title rather than an empty one
    // before the first player state arrives.
    m_view = desktopPlayerBarView(m_state, false);
}

DesktopPlayerBarBridge::~DesktopPlayerBarBridge() = default;

void DesktopPlayerBarBridge::attached(state::ProviderContainer& container) {
    m_player.follow(
        container, playerControllerProvider,
        [this](const std::optional<PlayerState>&, const PlayerState& next) { takeState(next); });
}

void DesktopPlayerBarBridge::takeState(const PlayerState& state) {
    // This and the next line need the old values, so they come before `m_state` is replaced and
    // the follow is started or dropped.
    const bool itemChanged = m_state.currentItem != state.currentItem;
    const bool wasFollowing = m_favorites.isActive();
    m_state = state;
    followFavorites(state.currentItem.has_value());
    // Starting or ending the follow can change the answer even for an unchanged item.
    // `currentLiked` reads `m_state`, which is why that is set first.
    if (itemChanged || wasFollowing != m_favorites.isActive()) {
        m_liked = currentLiked();
    }
    show(desktopPlayerBarView(m_state, m_liked));
}

void DesktopPlayerBarBridge::followFavorites(bool follow) {
    if (!follow) {
        m_favorites.reset();
        return;
    }
    // This runs for each player state, so an active follow is left alone. After a failed one the
    // flag blocks further tries, which could otherwise fail and log again with each state.
    if (m_favorites.isActive() || m_favoritesUnavailable || !container()) {
        return;
    }
    // The heart is secondary: without a favourites store it stays outlined and the bar plays on.
    try {
        m_favorites.follow(
            *container(), favoritesControllerProvider,
            [this](const std::optional<FavoritesState>&, const FavoritesState&) {
                m_liked = currentLiked();
                show(desktopPlayerBarView(m_state, m_liked));
            },
            false);
    } catch (const std::exception& error) {
        m_favoritesUnavailable = true;
        logger().w(QStringLiteral("The like button cannot follow the favourites: %1")
                       .arg(QString::fromUtf8(error.what())));
    }
}

// False without an item or without a favourites controller to ask.
bool DesktopPlayerBarBridge::currentLiked() const {
    const FavoritesController* favorites = m_favorites.get();
    return m_state.currentItem && favorites && favorites->state().isLiked(*m_state.currentItem);
}

void DesktopPlayerBarBridge::show(const DesktopPlayerBarView& next) {
    using B = DesktopPlayerBarBridge;
    DesktopPlayerBarView& view = m_view;
    // Both properties share one signal, so they are compared as a pair; a change of `canLike`
    // alone must notify too.
    setAndNotify(this, std::tie(view.hasItem, view.canLike), std::tuple(next.hasItem, next.canLike),
                 &B::hasItemChanged);
    setAndNotify(this, view.title, next.title, &B::titleChanged);
    setAndNotify(this, view.coverUrl, next.coverUrl, &B::coverUrlChanged);
    setAndNotify(this, view.liked, next.liked, &B::likedChanged);
    setAndNotify(this, view.canOpenComments, next.canOpenComments, &B::canOpenCommentsChanged);
    setAndNotify(this, view.commentBadge, next.commentBadge, &B::commentBadgeChanged);
    setAndNotify(this, view.canSelectPart, next.canSelectPart, &B::canSelectPartChanged);
    setAndNotify(this, view.partBadge, next.partBadge, &B::partBadgeChanged);
    setAndNotify(this, view.queueControlsEnabled, next.queueControlsEnabled,
                 &B::queueControlsEnabledChanged);
    setAndNotify(this, view.canTogglePlayback, next.canTogglePlayback,
                 &B::canTogglePlaybackChanged);
    setAndNotify(this, view.canGoPrevious, next.canGoPrevious, &B::canGoPreviousChanged);
    setAndNotify(this, view.canGoNext, next.canGoNext, &B::canGoNextChanged);
    // Testing the fraction alone would miss changes: at position 0 it is 0 both for an unknown
    // duration and for one of 180000 ms.
    setAndNotify(this, std::tie(view.progressFraction, view.positionMs, view.shownDurationMs),
                 std::tuple(next.progressFraction, next.positionMs, next.shownDurationMs),
                 &B::progressFractionChanged);
    setAndNotify(this, view.canSeek, next.canSeek, &B::canSeekChanged);
    setAndNotify(this, view.positionText, next.positionText, &B::positionTextChanged);
    setAndNotify(this, view.durationText, next.durationText, &B::durationTextChanged);
}

QVariant DesktopPlayerBarBridge::commentBadge() const {
    return optionalText(m_view.commentBadge);
}

QVariant DesktopPlayerBarBridge::partBadge() const {
    return optionalText(m_view.partBadge);
}

void DesktopPlayerBarBridge::toggleLike() {
    if (!m_view.canLike || !container() || !m_state.currentItem) {
        return;
    }
    // A new player state may replace `m_state` while the task runs, so the task gets its own copy.
    const PlayableItem item = *m_state.currentItem;
    // The lambda takes parameters and captures nothing: the coroutine frame keeps copies of its
    // parameters, while captures would die with the temporary lambda once the task suspends.
    async::spawn(
        [](state::ProviderContainer* run, PlayableItem liked) -> QCoro::Task<void> {
            co_await run->read(favoritesControllerProvider).toggleLiked(std::move(liked));
        }(container(), item),
        QStringLiteral("toggling the like of the playing item"));
}

void DesktopPlayerBarBridge::openComments() {
    // The view allows this only for an item whose aid is above 0.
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
    // Uses the duration on show, so the target matches the slider: 0.25 of 240000 ms seeks to
    // 60000 ms. The view is not touched here; its position changes only through `takeState`.
    const qint64 target = playerBarSeekTargetMs(m_view.shownDurationMs, fraction);
    if (PlayerController* player = m_player.get()) {
        async::spawn(player->seek(std::chrono::milliseconds(target)),
                     QStringLiteral("seeking from the player bar"));
    }
}

} // namespace varnette::app
