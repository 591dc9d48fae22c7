/*
 * Gathers what the player page shows from four followed providers and runs the page's actions.
 * Player states go through takePlayerState, which builds one Shown value and swaps it in only when
 * it differs, so one signal covers all the properties read from it. The liked mark is derived from
 * that shown item and the favourites, and is therefore refreshed when either changes. The accent
 * colour and the listener label come on their own paths. Actions do nothing while what they need,
 * such as a container or a shown item, is absent.
 */
#include "app/feature/player/ui/page/player_page_bridge.h"

#include "app/common/exception_text.h"
#include "app/common/set_and_notify.h"
#include "app/common/toast_util.h"
#include "app/core/host_plugins/plugin_names.h"
#include "app/core/host_plugins/plugin_registry_provider.h"
#include "app/core/host_plugins/url_opener_plugin.h"
#include "app/feature/comment/domain/comment_target.h"
#include "app/feature/favorites/logic/favorites_controller.h"
#include "app/feature/player/logic/player_controller_provider.h"
#include "app/feature/player/logic/player_cover_color_provider.h"
#include "app/feature/player/logic/player_online_audience_provider.h"
#include "app/feature/player/logic/player_page_initial_item.h"
#include "app/feature/player/ui/page/player_app_link.h"
#include "app/feature/player/ui/page/player_page_texts.h"
#include "app/feature/player/ui/player_display_format.h"
#include "app/router/route_extras.h"
#include "platform/async/spawn.h"
#include "platform/state/provider_container.h"

#include <QPointer>
#include <exception>
#include <utility>

namespace varnette::app {

PlayerPageBridge::PlayerPageBridge(QObject* parent)
    : ScreenBridge(QStringLiteral("PlayerPageBridge"), QStringLiteral("the player page"), parent) {}

PlayerPageBridge::~PlayerPageBridge() = default;

void PlayerPageBridge::attached(state::ProviderContainer& container) {
    m_player.follow(container, playerControllerProvider,
                    [this](const std::optional<PlayerState>&, const PlayerState& next) {
                        takePlayerState(next);
                    });
    m_cover.follow(
        container, playerCoverColorControllerProvider,
        [this](const std::optional<std::optional<QColor>>&, const std::optional<QColor>& next) {
            setAndNotify(this, m_accent, next, &PlayerPageBridge::accentColorChanged);
        });
    // The liked mark is secondary: without a favourites store it stays off.
    try {
        // The callback ignores the states it is given, because refreshLiked reads the controller
        // through m_favorites and needs the shown item as well.
        m_favorites.follow(
            container, favoritesControllerProvider,
            [this](const std::optional<FavoritesState>&, const FavoritesState&) { refreshLiked(); },
            false);
    } catch (const std::exception& error) {
        logger().w(QStringLiteral("The liked mark cannot follow the favourites: ") +
                   exceptionText(error));
    }
    // Covers the case where QML set followsAudience before the container was there;
    // setFollowsAudience covers the opposite order.
    followAudience();
}

QVariant PlayerPageBridge::initialItem() const {
    return m_initialItem ? QVariant::fromValue(*m_initialItem) : QVariant();
}

void PlayerPageBridge::setInitialItem(const QVariant& item) {
    std::optional<PlayableItem> next = playerRouteItem(item);
    // Setting an equal item again stops here, so it neither notifies nor requests a second load.
    if (next == m_initialItem) {
        return;
    }
    m_initialItem = std::move(next);
    Q_EMIT initialItemChanged();
    // Rebuilds the shown values from the last player state, since the initial item is the fallback
    // when the player has no current one. It runs before the load request, so a handler of that
    // signal already sees the new item. Clearing the item also updates the page but requests no
    // load.
    takePlayerState(m_playerState);
    if (m_initialItem) {
        Q_EMIT initialItemLoadRequested();
    }
}

void PlayerPageBridge::setFollowsAudience(bool follows) {
    if (m_followsAudience == follows) {
        return;
    }
    m_followsAudience = follows;
    Q_EMIT followsAudienceChanged();
    followAudience();
}

void PlayerPageBridge::followAudience() {
    // Called from both attached and setFollowsAudience, so it waits until container and wish are
    // both present. The isActive check keeps a later call from following a second time.
    if (!container() || !m_followsAudience || m_audience.isActive()) {
        return;
    }
    try {
        m_audience.follow(
            *container(), playerOnlineAudienceControllerProvider,
            [this](const std::optional<OnlineAudienceState>&, const OnlineAudienceState& next) {
                std::optional<PlayerOnlineAudience> audience;
                // Any status other than Data, or Data without a value, leaves audience empty,
                // which turns the label into "" and hides the badge.
                if (next.status() == state::AsyncStatus::Data && next.value()) {
                    audience = *next.value();
                }
                setAndNotify(this, m_audienceLabel,
                             playerAudienceLabel(audience).value_or(QString()),
                             &PlayerPageBridge::audienceLabelChanged);
            });
    } catch (const std::exception& error) {
        logger().w(QStringLiteral("The listener count cannot be followed: ") +
                   exceptionText(error));
    }
}

void PlayerPageBridge::takePlayerState(const PlayerState& state) {
    // Kept so that setInitialItem can rebuild the page without waiting for the player's next
    // state.
    m_playerState = state;
    Shown next;
    // The player's current item wins over the one the page was opened for. With neither, the
    // subtitle and both badges keep their empty defaults, while the rows and statistics are still
    // built with their placeholders.
    next.item = state.currentItem ? state.currentItem : m_initialItem;
    if (next.item) {
        next.subtitle = buildPlayerSubtitle(next.item->author, state);
        next.commentBadge = formatCommentBadgeCount(next.item->replyCount).value_or(QString());
        next.partBadge = formatPartBadge(next.item).value_or(QString());
    }
    next.partCount = static_cast<int>(state.availableParts.size());
    next.metaRows = playerMetaRows(state, next.item);
    next.stats = playerStatEntries(next.item);
    next.description = playerDescription(next.item).value_or(QString());
    next.statusText = playerStatusLabel(state).value_or(QString());
    next.statusIsError = state.hasError();
    // Must be compared before the call below, which moves next into m_shown. The liked mark
    // depends on the item alone, so a change of status text, for example, does not look it up
    // again.
    const bool itemChanged = next.item != m_shown.item;
    if (setAndNotify(this, m_shown, std::move(next), &PlayerPageBridge::shownChanged) &&
        itemChanged) {
        refreshLiked();
    }
}

void PlayerPageBridge::refreshLiked() {
    const FavoritesController* favorites = m_favorites.get();
    // False without a shown item, without a favourites controller, or when the item is not liked.
    // It reads m_shown, so that must already hold the new item when this runs.
    setAndNotify(this, m_liked,
                 m_shown.item && favorites && favorites->state().isLiked(*m_shown.item),
                 &PlayerPageBridge::likedChanged);
}

QVariant PlayerPageBridge::shownItem() const {
    return m_shown.item ? QVariant::fromValue(*m_shown.item) : QVariant();
}

QString PlayerPageBridge::title() const {
    return m_shown.item ? m_shown.item->title : QStringLiteral("还没有选择播放内容");
}

QVariantList PlayerPageBridge::metaRows() const {
    QVariantList rows;
    for (const PlayerMetaRowText& row : m_shown.metaRows) {
        rows.append(QVariant::fromValue(row));
    }
    return rows;
}

QVariantList PlayerPageBridge::statEntries() const {
    QVariantList entries;
    for (const PlayerStatEntry& entry : m_shown.stats) {
        entries.append(QVariant::fromValue(entry));
    }
    return entries;
}

void PlayerPageBridge::loadInitialItem() {
    PlayerController* player = m_player.get();
    // QML may call this before the player is followed or after the item was cleared; both cases
    // are ignored.
    if (!player || !m_initialItem) {
        return;
    }
    async::spawn(loadPlayerPageInitialItem(*player, *m_initialItem),
                 QStringLiteral("loading the player page's item"));
}

void PlayerPageBridge::toggleLike() {
    async::spawn(toggleLikeOfShownItem(), QStringLiteral("liking the shown item"));
}

QCoro::Task<void> PlayerPageBridge::toggleLikeOfShownItem() {
    if (!container() || !m_shown.item) {
        co_return;
    }
    // The page can be destroyed while the toggle is awaited. The guarded pointer becomes null
    // then, and the coroutine ends without a toast, although the toggle itself has run.
    QPointer<PlayerPageBridge> self(this);
    const bool liked =
        co_await container()->read(favoritesControllerProvider).toggleLiked(*m_shown.item);
    if (!self) {
        co_return;
    }
    ToastUtil::show(liked ? QStringLiteral("已加入“我喜欢”") : QStringLiteral("已从“我喜欢”移除"));
}

QVariant PlayerPageBridge::commentTarget() const {
    // This check also guarantees that m_shown.item has a value, which the dereference below relies
    // on.
    if (!canOpenComments()) {
        return {};
    }
    const PlayableItem& item = *m_shown.item;
    return QVariant::fromValue(
        CommentTarget::video(item.aid, item.bvid, item.title, item.coverUrl));
}

void PlayerPageBridge::openInApp() {
    async::spawn(openShownItemInApp(), QStringLiteral("opening the video in the site's app"));
}

QCoro::Task<void> PlayerPageBridge::openShownItemInApp() {
    if (!container() || !m_shown.item || m_shown.item->aid <= 0) {
        co_return;
    }
    UrlOpenerPlugin& opener = container()
                                  ->read(pluginRegistryProvider)
                                  ->require<UrlOpenerPlugin>(plugin_names::urlOpener);
    // The bvid is taken by value, so the web page fallback still opens this video if the shown
    // item changes while the application link is being tried.
    co_await openVideoInSiteApp(opener, m_shown.item->bvid);
}

} // namespace varnette::app
