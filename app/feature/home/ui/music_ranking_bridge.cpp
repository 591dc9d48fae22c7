#include "app/feature/home/ui/music_ranking_bridge.h"

#include "app/common/screen_container.h"
#include "app/feature/home/ui/music_ranking_pages.h"
#include "app/feature/player/ui/player_util.h"
#include "platform/async/spawn.h"
#include "platform/state/provider_container.h"

#include <QPointer>
#include <QVariantMap>

namespace varnette::app {

MusicRankingBridge::MusicRankingBridge(QObject* parent)
    : QObject(parent) {}

MusicRankingBridge::~MusicRankingBridge() = default;

void MusicRankingBridge::componentComplete() {
    if (state::ProviderContainer* container = ScreenContainer::current()) {
        attach(*container);
    } else {
        m_logger.i(QStringLiteral("No state container to attach the ranking to"));
    }
}

void MusicRankingBridge::attach(state::ProviderContainer& container) {
    m_container = &container;
    m_subscription = container.listen(musicRankingControllerProvider,
                                      [this](const std::optional<MusicRankingState>&,
                                             const MusicRankingState& next) { take(next); },
                                      {.fireImmediately = true});
}

QString MusicRankingBridge::view() const {
    // Any loading value, a refresh's included, shows the placeholders.
    switch (m_state.status()) {
    case state::AsyncStatus::Loading:
        return QStringLiteral("loading");
    case state::AsyncStatus::Error:
        return QStringLiteral("error");
    case state::AsyncStatus::Data:
        break;
    }
    return m_items.isEmpty() ? QStringLiteral("empty") : QStringLiteral("pager");
}

int MusicRankingBridge::pageCount() const {
    return music_ranking_pages::pageCount(static_cast<int>(m_items.size()));
}

void MusicRankingBridge::take(const MusicRankingState& next) {
    const QString viewBefore = view();
    const QString errorBefore = errorMessage();
    m_state = next;
    const QList<MusicRankingItem> items = next.status() == state::AsyncStatus::Data
                                              ? next.value().value_or(QList<MusicRankingItem>())
                                              : QList<MusicRankingItem>();
    if (items != m_items) {
        m_items = items;
        m_itemMaps.clear();
        for (const MusicRankingItem& item : m_items) {
            m_itemMaps.append(QVariantMap{{QStringLiteral("title"), item.title},
                                          {QStringLiteral("author"), item.author},
                                          {QStringLiteral("coverUrl"), item.coverUrl},
                                          {QStringLiteral("tagText"), item.tagText}});
        }
        Q_EMIT itemsChanged();
    }
    if (view() != viewBefore || errorMessage() != errorBefore) {
        Q_EMIT viewChanged();
    }
}

int MusicRankingBridge::rowsInColumn(int page, int column) const {
    return music_ranking_pages::rowsInColumn(static_cast<int>(m_items.size()), page, column);
}

int MusicRankingBridge::itemIndex(int page, int column, int row) {
    return music_ranking_pages::itemIndex(page, column, row);
}

int MusicRankingBridge::nextPage(int current) const {
    return music_ranking_pages::nextPage(current, pageCount());
}

int MusicRankingBridge::previousPage(int current) const {
    return music_ranking_pages::previousPage(current, pageCount());
}

void MusicRankingBridge::refresh() {
    async::spawn(refreshRanking(), QStringLiteral("music ranking refresh"));
}

QCoro::Task<void> MusicRankingBridge::refreshRanking() {
    if (!m_container || !m_subscription.isActive() || m_refreshing) {
        co_return;
    }
    QPointer<MusicRankingBridge> alive(this);
    m_refreshing = true;
    Q_EMIT refreshingChanged();
    co_await m_container->read(musicRankingControllerProvider).refresh();
    if (alive) {
        m_refreshing = false;
        Q_EMIT refreshingChanged();
    }
}

void MusicRankingBridge::playAt(int index) {
    async::spawn(play(index), QStringLiteral("music ranking play"));
}

QCoro::Task<void> MusicRankingBridge::play(int index) {
    if (!m_container || index < 0 || index >= m_items.size()) {
        co_return;
    }
    // The whole ranking, not only the page shown.
    QList<PlayableItem> queue;
    queue.reserve(m_items.size());
    for (const MusicRankingItem& item : m_items) {
        queue.append(item.toPlayableItem());
    }
    co_await PlayerUtil::playQueueAndOpenPlayer(*m_container, std::move(queue),
                                                QStringLiteral("近期音乐榜"), index);
}

} // namespace varnette::app
