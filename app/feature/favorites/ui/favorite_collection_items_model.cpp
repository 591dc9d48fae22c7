#include "app/feature/favorites/ui/favorite_collection_items_model.h"

#include <QStringList>
#include <utility>

namespace varnette::app {

namespace {

// Beyond this many separate row ranges a reset is cheaper for the view than telling each one
// (a first letter typed over 10,000 rows leaves thousands of gaps).
constexpr qsizetype kMaxToldRanges = 32;

// The number of runs of `false` in the flags.
qsizetype collectionGapCount(const QList<bool>& flags) {
    qsizetype gaps = 0;
    for (qsizetype i = 0; i < flags.size(); ++i) {
        if (!flags[i] && (i == 0 || flags[i - 1])) {
            ++gaps;
        }
    }
    return gaps;
}

} // namespace

QString favoriteEntrySubtitle(const FavoriteEntry& entry) {
    QStringList parts{entry.author};
    if (entry.page && *entry.page > 0) {
        parts.append(QStringLiteral("P") + QString::number(*entry.page));
    }
    if (entry.pageTitle && !entry.pageTitle->trimmed().isEmpty()) {
        parts.append(entry.pageTitle->trimmed());
    }
    if (entry.durationText && !entry.durationText->isEmpty()) {
        parts.append(*entry.durationText);
    }
    return parts.join(QStringLiteral(" · "));
}

int FavoriteCollectionItemsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

QVariant FavoriteCollectionItemsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_entries.size()) {
        return {};
    }
    const FavoriteEntry& entry = m_entries.at(index.row());
    switch (role) {
    case ItemIdRole:
        return entry.itemId;
    case TitleRole:
        return entry.title;
    case SubtitleRole:
        return favoriteEntrySubtitle(entry);
    case CoverUrlRole:
        return entry.coverUrl;
    default:
        return {};
    }
}

QHash<int, QByteArray> FavoriteCollectionItemsModel::roleNames() const {
    return {{ItemIdRole, "itemId"},
            {TitleRole, "title"},
            {SubtitleRole, "subtitle"},
            {CoverUrlRole, "coverUrl"}};
}

std::optional<FavoriteEntry> FavoriteCollectionItemsModel::entryAt(int row) const {
    if (row < 0 || row >= m_entries.size()) {
        return std::nullopt;
    }
    return m_entries.at(row);
}

void FavoriteCollectionItemsModel::update(QList<FavoriteEntry> entries) {
    const qsizetype before = m_entries.size();
    if (entries == m_entries) {
        return;
    }
    if (!removeTo(entries) && !insertTo(entries)) {
        beginResetModel();
        m_entries = std::move(entries);
        endResetModel();
    }
    if (m_entries.size() != before) {
        Q_EMIT countChanged();
    }
}

// The old rows not kept, one contiguous range at a time, when `next` is the old list with rows
// left out.
bool FavoriteCollectionItemsModel::removeTo(const QList<FavoriteEntry>& next) {
    if (next.size() >= m_entries.size()) {
        return false;
    }
    QList<bool> kept(m_entries.size(), false);
    qsizetype j = 0;
    for (qsizetype i = 0; i < m_entries.size() && j < next.size(); ++i) {
        if (m_entries[i] == next[j]) {
            kept[i] = true;
            ++j;
        }
    }
    if (j != next.size() || collectionGapCount(kept) > kMaxToldRanges) {
        return false;
    }
    for (qsizetype end = m_entries.size(); end > 0;) {
        if (kept[end - 1]) {
            --end;
            continue;
        }
        qsizetype start = end - 1;
        while (start > 0 && !kept[start - 1]) {
            --start;
        }
        beginRemoveRows({}, static_cast<int>(start), static_cast<int>(end - 1));
        m_entries.remove(start, end - start);
        endRemoveRows();
        end = start;
    }
    return true;
}

// The new rows, one contiguous range at a time, when the old list is `next` with rows left
// out.
bool FavoriteCollectionItemsModel::insertTo(const QList<FavoriteEntry>& next) {
    if (next.size() <= m_entries.size()) {
        return false;
    }
    QList<bool> old(next.size(), false);
    qsizetype i = 0;
    for (qsizetype j = 0; j < next.size() && i < m_entries.size(); ++j) {
        if (next[j] == m_entries[i]) {
            old[j] = true;
            ++i;
        }
    }
    if (i != m_entries.size() || collectionGapCount(old) > kMaxToldRanges) {
        return false;
    }
    for (qsizetype start = 0; start < next.size();) {
        if (old[start]) {
            ++start;
            continue;
        }
        qsizetype end = start + 1;
        while (end < next.size() && !old[end]) {
            ++end;
        }
        beginInsertRows({}, static_cast<int>(start), static_cast<int>(end - 1));
        m_entries.insert(start, end - start, FavoriteEntry{});
        for (qsizetype k = start; k < end; ++k) {
            m_entries[k] = next[k];
        }
        endInsertRows();
        start = end;
    }
    return true;
}

} // namespace varnette::app
