/*
 * Serves a collection page from a list of item ids, resolving an id through the lookup each time
 * its row is read. Updates compare ids alone, so an entry that changes under the same id reaches
 * the views only through one of the refresh calls. The single-row edits take the caller's row as
 * it is, without a range check here.
 */
#include "app/feature/favorites/ui/favorite_collection_items_model.h"

#include <QStringList>

namespace varnette::app {

QString favoriteEntrySubtitle(const FavoriteEntry& entry) {
    QStringList parts{entry.author()};
    // Page 0 or below counts as no page. Author "A", page 2, a blank page title and duration
    // "3:10" give "A · P2 · 3:10".
    if (entry.page() && *entry.page() > 0) {
        parts.append(QStringLiteral("P") + QString::number(*entry.page()));
    }
    if (entry.pageTitle() && !entry.pageTitle()->trimmed().isEmpty()) {
        parts.append(entry.pageTitle()->trimmed());
    }
    if (entry.durationText() && !entry.durationText()->isEmpty()) {
        parts.append(*entry.durationText());
    }
    return parts.join(QStringLiteral(" · "));
}

int FavoriteCollectionItemsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_itemIds.size());
}

// The pointer is borrowed from whatever the lookup reads, so the callers here copy what they need
// before returning.
const FavoriteEntry* FavoriteCollectionItemsModel::entryOf(qsizetype row) const {
    if (row < 0 || row >= m_itemIds.size() || !m_lookup) {
        return nullptr;
    }
    return m_lookup(m_itemIds.at(row));
}

QVariant FavoriteCollectionItemsModel::data(const QModelIndex& index, int role) const {
    const FavoriteEntry* entry = index.isValid() ? entryOf(index.row()) : nullptr;
    if (!entry) {
        return {};
    }
    switch (role) {
    case ItemIdRole:
        return entry->itemId();
    case TitleRole:
        return entry->title();
    case SubtitleRole:
        return favoriteEntrySubtitle(*entry);
    case CoverUrlRole:
        return entry->coverUrl();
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
    const FavoriteEntry* entry = entryOf(row);
    return entry ? std::optional(*entry) : std::nullopt;
}

QList<FavoriteEntry> FavoriteCollectionItemsModel::entries() const {
    QList<FavoriteEntry> entries;
    entries.reserve(m_itemIds.size());
    for (qsizetype row = 0; row < m_itemIds.size(); ++row) {
        // Ids without an entry are skipped, so the result can be shorter than the row count and
        // its positions need not match the rows.
        if (const FavoriteEntry* entry = entryOf(row)) {
            entries.append(*entry);
        }
    }
    return entries;
}

void FavoriteCollectionItemsModel::update(const QStringList& itemIds) {
    const qsizetype before = m_itemIds.size();
    // Swapping one id for another keeps the size, and then the count is not announced.
    if (replaceRows(m_itemIds, itemIds, [](const QString& itemId) { return itemId; }) &&
        m_itemIds.size() != before) {
        Q_EMIT countChanged();
    }
}

void FavoriteCollectionItemsModel::refreshAll() {
    // With no rows the last index would be row -1, which is not a valid range.
    if (!m_itemIds.isEmpty()) {
        Q_EMIT dataChanged(index(0), index(static_cast<int>(m_itemIds.size()) - 1));
    }
}

void FavoriteCollectionItemsModel::insertItem(qsizetype row, QString itemId) {
    insertRowAt(m_itemIds, row, std::move(itemId));
    Q_EMIT countChanged();
}

void FavoriteCollectionItemsModel::removeItemAt(qsizetype row) {
    removeRowAt(m_itemIds, row);
    // Emitted after the row is gone, so a handler that reads the count gets the new one.
    Q_EMIT countChanged();
}

void FavoriteCollectionItemsModel::refreshItemAt(qsizetype row) {
    const QModelIndex at = index(static_cast<int>(row));
    Q_EMIT dataChanged(at, at);
}

} // namespace varnette::app
