#include "app/feature/player/ui/player_queue_model.h"

namespace varnette::app {

PlayerQueueModel::PlayerQueueModel(QObject* parent)
    : KeyedListModel(parent) {}

int PlayerQueueModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

QVariant PlayerQueueModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const PlayableItem& item = m_entries.at(index.row());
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

void PlayerQueueModel::update(const QList<PlayableItem>& entries, std::optional<int> currentIndex) {
    const qsizetype before = m_entries.size();
    // The list shown already (the player's state changed elsewhere): nothing to compare.
    if (entries.size() == before && entries.constData() == m_entries.constData()) {
        markCurrent(currentIndex, false);
        return;
    }
    // A page given its cid, or another page of the same video, stays the same row: the key is
    // the video part of the stable id, taken from the ids themselves without making the id.
    const bool rowsChanged = replaceRows(m_entries, entries, [](const PlayableItem& item) {
        return item.bvid.isEmpty() ? std::pair(item.aid, QString())
                                   : std::pair(qint64(0), item.bvid);
    });
    // After rows moved, the current mark may sit on another entry at the same row number, so
    // both marked rows are told again.
    markCurrent(currentIndex, rowsChanged);
    if (m_entries.size() != before) {
        Q_EMIT countChanged();
    }
}

void PlayerQueueModel::markCurrent(std::optional<int> currentIndex, bool always) {
    if (currentIndex && (*currentIndex < 0 || *currentIndex >= m_entries.size())) {
        currentIndex = std::nullopt;
    }
    if (currentIndex == m_current && !always) {
        return;
    }
    const std::optional<int> previous = m_current;
    m_current = currentIndex;
    const auto tell = [this](int row) {
        if (row < m_entries.size()) {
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
