/*
 * Feeds the ranking section of the page from the followed controller and passes its actions back.
 * Each new state arrives in take(), which keeps the items and the tiles made from them in step and
 * signals what changed; view(), pageCount() and the layout calls are worked out from that stored
 * copy. refresh() and playAt() start coroutines and return without waiting for them to finish.
 */
#include "app/feature/home/ui/music_ranking_bridge.h"

#include "app/feature/home/ui/music_ranking_pages.h"
#include "app/feature/player/domain/playable_item.h"
#include "app/feature/player/ui/player_util.h"
#include "platform/async/spawn.h"
#include "platform/state/provider_container.h"

#include <QPointer>

namespace varnette::app {

MusicRankingBridge::MusicRankingBridge(QObject* parent)
    : ScreenBridge(QStringLiteral("MusicRankingSection"), QStringLiteral("the ranking"), parent) {}

MusicRankingBridge::~MusicRankingBridge() = default;

void MusicRankingBridge::attached(state::ProviderContainer& container) {
    m_ranking.follow(container, musicRankingControllerProvider,
                     [this](const std::optional<MusicRankingState>&,
                            const MusicRankingState& next) { take(next); });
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
    // Data with nothing left after the filter is "empty" rather than a pager without pages.
    return m_items.isEmpty() ? QStringLiteral("empty") : QStringLiteral("pager");
}

int MusicRankingBridge::pageCount() const {
    return music_ranking_pages::pageCount(static_cast<int>(m_items.size()));
}

void MusicRankingBridge::take(const MusicRankingState& next) {
    // Both are derived from m_state and m_items, so they have to be read before either is
    // replaced.
    const QString viewBefore = view();
    const QString errorBefore = errorMessage();
    m_state = next;
    // Loading and error states leave the list empty, so during a refresh there are no pages and
    // playAt() finds nothing to play.
    const QList<MusicRankingItem> items = next.status() == state::AsyncStatus::Data
                                              ? next.value().value_or(QList<MusicRankingItem>())
                                              : QList<MusicRankingItem>();
    // An unchanged list emits nothing and keeps the tiles as they are.
    if (items != m_items) {
        m_items = items;
        m_tiles.clear();
        // The tiles keep the order of m_items, so a tile's position is the index play() takes.
        for (const MusicRankingItem& item : m_items) {
            m_tiles.append(QVariant::fromValue(
                MusicRankingTile{item.title, item.author, item.coverUrl, item.tagText}));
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
    MusicRankingController* ranking = m_ranking.get();
    // One refresh at a time: a second pull while one runs is ignored.
    if (!ranking || m_refreshing) {
        co_return;
    }
    // The bridge can be destroyed while the refresh is awaited; the pointer turns null then and
    // the members are left alone.
    QPointer<MusicRankingBridge> alive(this);
    m_refreshing = true;
    Q_EMIT refreshingChanged();
    co_await ranking->refresh();
    if (alive) {
        m_refreshing = false;
        Q_EMIT refreshingChanged();
    }
}

void MusicRankingBridge::playAt(int index) {
    async::spawn(play(index), QStringLiteral("music ranking play"));
}

QCoro::Task<void> MusicRankingBridge::play(int index) {
    // The index comes from outside and the list may have been emptied or replaced since, so it is
    // checked against the present one.
    if (!container() || index < 0 || index >= m_items.size()) {
        co_return;
    }
    // The whole ranking, not only the page shown.
    QList<PlayableItem> queue;
    // The queue is a copy made before the wait, so a later take() cannot change it.
    queue.reserve(m_items.size());
    for (const MusicRankingItem& item : m_items) {
        queue.append(item.toPlayableItem());
    }
    co_await PlayerUtil::playQueueAndOpenPlayer(*container(), std::move(queue),
                                                QStringLiteral("近期音乐榜"), index);
}

} // namespace varnette::app
