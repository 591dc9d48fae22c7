#include "app/feature/player/ui/player_queue_model.h"

#include <algorithm>
#include <utility>

namespace varnette::app {

namespace {

// A page given its cid, or another page of the same video, stays the same row: the key is the
// video part of the stable id, taken from the ids themselves without making the id.
const auto videoOf = [](const PlayableItem& item) {
    return item.bvid.isEmpty() ? std::pair(item.aid, QString()) : std::pair(qint64(0), item.bvid);
};

} // namespace

PlayerQueueModel::PlayerQueueModel(QObject* parent)
    : KeyedListModel(parent) {}

int PlayerQueueModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant PlayerQueueModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const PlayableItem& item = entryAt(index.row());
    switch (role) {
    case ItemRole:
        return QVariant::fromValue(item);
    case Qt::DisplayRole:
    case TitleRole:
        return item.title;
    case AuthorRole:
        return item.author;
    case CoverUrlRole:
        return item.coverUrl;
    case DurationTextRole:
        return item.durationText.value_or(QString());
    case StableIdRole:
        return item.stableId();
    case IsCurrentRole:
        return m_current == index.row();
    default:
        return {};
    }
}

QHash<int, QByteArray> PlayerQueueModel::roleNames() const {
    return {{ItemRole, "item"},
            {TitleRole, "title"},
            {AuthorRole, "author"},
            {CoverUrlRole, "coverUrl"},
            {DurationTextRole, "durationText"},
            {StableIdRole, "stableId"},
            {IsCurrentRole, "isCurrent"}};
}

const PlayableItem& PlayerQueueModel::entryAt(qsizetype row) const {
    if (!m_replaced.isEmpty()) {
        const auto replaced = m_replaced.constFind(row);
        if (replaced != m_replaced.cend()) {
            return replaced.value();
        }
    }
    return m_rows.at(row);
}

void PlayerQueueModel::update(const PlayerQueue& queue, std::optional<int> currentIndex) {
    const qsizetype before = m_rows.size();
    const QList<PlayableItem>& list = queue.sharedList();
    // The list shown already (an entry replaced beside it, or the player's state changed
    // elsewhere): no row is compared but the replaced ones.
    if (list.size() == before && list.constData() == m_rows.constData()) {
        takeReplacedEntries(queue.replacedEntries());
        markCurrent(currentIndex, false);
        return;
    }
    // The rows as shown are compared with the queue's entries: the replaced entries join their
    // rows first (no view sees a change), and part again once the rows are told.
    for (auto entry = m_replaced.cbegin(); entry != m_replaced.cend(); ++entry) {
        m_rows[entry.key()] = entry.value();
    }
    m_replaced.clear();
    const bool rowsChanged = replaceRows(m_rows, queue.toList(), videoOf);
    m_rows = list;
    m_replaced = queue.replacedEntries();
    // After rows moved, the current mark may sit on another entry at the same row number, so
    // both marked rows are told again.
    markCurrent(currentIndex, rowsChanged);
    if (m_rows.size() != before) {
        Q_EMIT countChanged();
    }
}

void PlayerQueueModel::takeReplacedEntries(const QMap<qsizetype, PlayableItem>& replaced) {
    if (replaced.isSharedWith(m_replaced) || (replaced.isEmpty() && m_replaced.isEmpty())) {
        return;
    }
    const QMap<qsizetype, PlayableItem> previous = std::exchange(m_replaced, replaced);
    QList<qsizetype> rows = previous.keys() + m_replaced.keys();
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (const qsizetype row : rows) {
        const PlayableItem& shown = m_rows.at(row);
        const auto was = previous.constFind(row);
        const auto now = m_replaced.constFind(row);
        const PlayableItem& before = was == previous.cend() ? shown : was.value();
        const PlayableItem& after = now == m_replaced.cend() ? shown : now.value();
        if (!(before == after)) {
            Q_EMIT dataChanged(index(int(row)), index(int(row)));
        }
    }
}

void PlayerQueueModel::markCurrent(std::optional<int> currentIndex, bool always) {
    if (currentIndex && (*currentIndex < 0 || *currentIndex >= m_rows.size())) {
        currentIndex = std::nullopt;
    }
    if (currentIndex == m_current && !always) {
        return;
    }
    const std::optional<int> previous = m_current;
    m_current = currentIndex;
    const auto tell = [this](int row) {
        if (row < m_rows.size()) {
            Q_EMIT dataChanged(index(row), index(row), {IsCurrentRole});
        }
    };
    if (previous) {
        tell(*previous);
    }
    if (currentIndex && currentIndex != previous) {
        tell(*currentIndex);
    }
}

} // namespace varnette::app
