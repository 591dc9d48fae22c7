#include "app/feature/player/ui/page/player_page_bridge.h"

#include "app/common/screen_container.h"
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
#include <QVariantMap>
#include <exception>
#include <utility>

namespace varnette::app {

PlayerPageBridge::PlayerPageBridge(QObject* parent)
    : QObject(parent) {}

PlayerPageBridge::~PlayerPageBridge() = default;

void PlayerPageBridge::componentComplete() {
    if (state::ProviderContainer* container = ScreenContainer::current()) {
        attach(*container);
    } else {
        m_logger.i(QStringLiteral("No state container to attach the player page to"));
    }
}

void PlayerPageBridge::attach(state::ProviderContainer& container) {
    m_container = &container;
    m_playerSubscription =
        container.listen(playerControllerProvider,
                         [this](const std::optional<PlayerState>&, const PlayerState& next) {
                             takePlayerState(next);
                         },
                         {.fireImmediately = true});
    m_coverSubscription = container.listen(
        playerCoverColorControllerProvider,
        [this](const std::optional<std::optional<QColor>>&, const std::optional<QColor>& next) {
            if (m_accent != next) {
                m_accent = next;
                Q_EMIT accentColorChanged();
            }
        },
        {.fireImmediately = true});
    // The liked mark is secondary: without a favourites store it stays off.
    try {
        m_favoritesSubscription = container.listen(
            favoritesControllerProvider,
            [this](const std::optional<FavoritesState>&, const FavoritesState&) { refreshLiked(); },
            {.fireImmediately = true});
        // The immediate call came before the subscription was kept, when the mark stays off.
        refreshLiked();
    } catch (const std::exception& error) {
        m_logger.w(QStringLiteral("The liked mark cannot follow the favourites: ") +
                   QString::fromUtf8(error.what()));
    }
    followAudience();
}

QVariant PlayerPageBridge::initialItem() const {
    return m_initialItem ? QVariant::fromValue(*m_initialItem) : QVariant();
}

void PlayerPageBridge::setInitialItem(const QVariant& item) {
    std::optional<PlayableItem> next = playerRouteItem(item);
    if (next == m_initialItem) {
        return;
    }
    m_initialItem = std::move(next);
    Q_EMIT initialItemChanged();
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
    if (!m_container || !m_followsAudience || m_audienceSubscription.isActive()) {
        return;
    }
    try {
        m_audienceSubscription = m_container->listen(
            playerOnlineAudienceControllerProvider,
            [this](const std::optional<OnlineAudienceState>&, const OnlineAudienceState& next) {
                std::optional<PlayerOnlineAudience> audience;
                if (next.status() == state::AsyncStatus::Data && next.value()) {
                    audience = *next.value();
                }
                const QString label = playerAudienceLabel(audience).value_or(QString());
                if (label != m_audienceLabel) {
                    m_audienceLabel = label;
                    Q_EMIT audienceLabelChanged();
                }
            },
            {.fireImmediately = true});
        // The immediate call came before the subscription was kept, when the mark stays off.
        refreshLiked();
    } catch (const std::exception& error) {
        m_logger.w(QStringLiteral("The listener count cannot be followed: ") +
                   QString::fromUtf8(error.what()));
    }
}

void PlayerPageBridge::takePlayerState(const PlayerState& state) {
    m_playerState = state;
    Shown next;
    next.item = state.currentItem ? state.currentItem : m_initialItem;
    if (next.item) {
        next.subtitle = buildPlayerSubtitle(next.item->author, state);
        next.commentBadge = formatCommentBadgeCount(next.item->replyCount).value_or(QString());
        next.partBadge = formatPartBadge(next.item).value_or(QString());
    }
    next.partCount = static_cast<int>(state.availableParts.size());
    for (const PlayerMetaRowText& row : playerMetaRows(state, next.item)) {
        next.metaRows.append({row.label, row.value});
    }
    for (const PlayerStatEntry& entry : playerStatEntries(next.item)) {
        next.stats.append({entry.icon, entry.label, entry.value});
    }
    next.description = playerDescription(next.item).value_or(QString());
    next.statusText = playerStatusLabel(state).value_or(QString());
    next.statusIsError = state.hasError();
    if (next == m_shown) {
        return;
    }
    const bool itemChanged = next.item != m_shown.item;
    m_shown = std::move(next);
    Q_EMIT shownChanged();
    if (itemChanged) {
        refreshLiked();
    }
}

void PlayerPageBridge::refreshLiked() {
    bool liked = false;
    if (m_shown.item && m_favoritesSubscription.isActive()) {
        liked = m_container->read(favoritesControllerProvider).state().isLiked(*m_shown.item);
    }
    if (liked != m_liked) {
        m_liked = liked;
        Q_EMIT likedChanged();
    }
}

QVariant PlayerPageBridge::shownItem() const {
    return m_shown.item ? QVariant::fromValue(*m_shown.item) : QVariant();
}

QString PlayerPageBridge::title() const {
    return m_shown.item ? m_shown.item->title : QStringLiteral("还没有选择播放内容");
}

QVariantList PlayerPageBridge::metaRows() const {
    QVariantList rows;
    for (const auto& [label, value] : m_shown.metaRows) {
        rows.append(
            QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("value"), value}});
    }
    return rows;
}

QVariantList PlayerPageBridge::statEntries() const {
    QVariantList entries;
    for (const QStringList& entry : m_shown.stats) {
        entries.append(QVariantMap{{QStringLiteral("icon"), entry.value(0)},
                                   {QStringLiteral("label"), entry.value(1)},
                                   {QStringLiteral("value"), entry.value(2)}});
    }
    return entries;
}

void PlayerPageBridge::loadInitialItem() {
    if (!m_container || !m_initialItem) {
        return;
    }
    async::spawn(
        loadPlayerPageInitialItem(m_container->read(playerControllerProvider), *m_initialItem),
        QStringLiteral("loading the player page's item"));
}

void PlayerPageBridge::toggleLike() {
    async::spawn(toggleLikeOfShownItem(), QStringLiteral("liking the shown item"));
}

QCoro::Task<void> PlayerPageBridge::toggleLikeOfShownItem() {
    if (!m_container || !m_shown.item) {
        co_return;
    }
    QPointer<PlayerPageBridge> self(this);
    const bool liked =
        co_await m_container->read(favoritesControllerProvider).toggleLiked(*m_shown.item);
    if (!self) {
        co_return;
    }
    ToastUtil::show(liked ? QStringLiteral("已加入“我喜欢”") : QStringLiteral("已从“我喜欢”移除"));
}

QVariant PlayerPageBridge::commentTarget() const {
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
    if (!m_container || !m_shown.item || m_shown.item->aid <= 0) {
        co_return;
    }
    UrlOpenerPlugin& opener = m_container->read(pluginRegistryProvider)
                                  ->require<UrlOpenerPlugin>(plugin_names::urlOpener);
    co_await openVideoInSiteApp(opener, m_shown.item->bvid);
}

} // namespace varnette::app
