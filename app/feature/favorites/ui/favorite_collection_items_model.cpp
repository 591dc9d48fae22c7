#include "app/feature/favorites/ui/favorite_collection_items_model.h"

#include <QStringList>

namespace varnette::app {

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

void FavoriteCollectionItemsModel::update(const QList<FavoriteEntry>& entries) {
    const qsizetype before = m_entries.size();
    if (replaceRows(m_entries, entries, [](const FavoriteEntry& entry) { return entry.itemId; }) &&
        m_entries.size() != before) {
        Q_EMIT countChanged();
    }
}

void FavoriteCollectionItemsModel::insertEntry(qsizetype row, FavoriteEntry entry) {
    insertRowAt(m_entries, row, std::move(entry));
    Q_EMIT countChanged();
}

void FavoriteCollectionItemsModel::removeEntryAt(qsizetype row) {
    removeRowAt(m_entries, row);
    Q_EMIT countChanged();
}

void FavoriteCollectionItemsModel::setEntryAt(qsizetype row, FavoriteEntry entry) {
    if (!(m_entries.at(row) == entry)) {
        setRowAt(m_entries, row, std::move(entry));
    }
}

} // namespace varnette::app
