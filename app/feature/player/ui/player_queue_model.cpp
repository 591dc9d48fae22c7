#include "app/feature/player/ui/player_queue_model.h"

#include <algorithm>

namespace varnette::app {

PlayerQueueModel::PlayerQueueModel(QObject* parent)
    : QAbstractListModel(parent) {}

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
    // After rows moved, the current mark may sit on another entry at the same row number, so
    // both marked rows are told again.
    const bool rowsChanged = entries != m_entries;
    if (rowsChanged) {
        replaceRows(entries);
    }
    markCurrent(currentIndex, rowsChanged);
    if (m_entries.size() != before) {
        Q_EMIT countChanged();
    }
}

// The rows both lists share at the start and at the end stay; only the middle changes.
void PlayerQueueModel::replaceRows(const QList<PlayableItem>& entries) {
    const qsizetype oldSize = m_entries.size();
    const qsizetype newSize = entries.size();
    qsizetype head = 0;
    while (head < oldSize && head < newSize && m_entries[head] == entries[head]) {
        ++head;
    }
    qsizetype tail = 0;
    while (tail < oldSize - head && tail < newSize - head &&
           m_entries[oldSize - 1 - tail] == entries[newSize - 1 - tail]) {
        ++tail;
    }
    const int first = static_cast<int>(head);
    const int oldLast = static_cast<int>(oldSize - tail) - 1;
    const int newLast = static_cast<int>(newSize - tail) - 1;
    const auto oldMiddle = m_entries.mid(head, oldSize - tail - head);
    const auto newMiddle = entries.mid(head, newSize - tail - head);

    if (oldMiddle.isEmpty()) {
        beginInsertRows({}, first, newLast);
        m_entries = entries;
        endInsertRows();
        return;
    }
    if (newMiddle.isEmpty()) {
        beginRemoveRows({}, first, oldLast);
        m_entries = entries;
        endRemoveRows();
        return;
    }
    if (oldMiddle.size() == newMiddle.size()) {
        const auto n = oldMiddle.size();
        // One row taken from one end of the middle to the other: a drag in the queue.
        const bool movedDown =
            n > 1 && oldMiddle.first() == newMiddle.last() &&
            std::equal(oldMiddle.begin() + 1, oldMiddle.end(), newMiddle.begin());
        const bool movedUp = n > 1 && oldMiddle.last() == newMiddle.first() &&
                             std::equal(newMiddle.begin() + 1, newMiddle.end(), oldMiddle.begin());
        if (movedDown) {
            beginMoveRows({}, first, first, {}, oldLast + 1);
            m_entries = entries;
            endMoveRows();
            return;
        }
        if (movedUp) {
            beginMoveRows({}, oldLast, oldLast, {}, first);
            m_entries = entries;
            endMoveRows();
            return;
        }
        m_entries = entries;
        Q_EMIT dataChanged(index(first), index(oldLast));
        return;
    }
    beginRemoveRows({}, first, oldLast);
    m_entries.remove(head, oldMiddle.size());
    endRemoveRows();
    beginInsertRows({}, first, newLast);
    m_entries = entries;
    endInsertRows();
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
