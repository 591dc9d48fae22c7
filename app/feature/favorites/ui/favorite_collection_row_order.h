#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <utility>

namespace varnette::app {

// The order of a collection page's rows: newest added first, equal times in item id order (the
// store's key order). Each shown item's time is kept by its id, so that a row is found and a new
// one placed by a binary search, also when the favourites no longer hold its membership (an
// unlike), instead of a walk over the rows.
class FavoriteCollectionRowOrder {
public:
    using AddedAt = QHash<QString, qint64>; // item id → microseconds since the epoch

    void assign(AddedAt addedAt) { m_addedAt = std::move(addedAt); }
    void put(const QString& itemId, qint64 addedAt) { m_addedAt.insert(itemId, addedAt); }
    void remove(const QString& itemId) { m_addedAt.remove(itemId); }
    // The item's time; -1 for an item not shown.
    qint64 addedAtOf(const QString& itemId) const { return m_addedAt.value(itemId, -1); }

    // The row of `itemId` among `rows` (which are in this order), or -1.
    qsizetype rowOf(const QStringList& rows, const QString& itemId) const;
    // Where an item of that time belongs among `rows`: the first row that does not stand
    // before it; -1 when a row's time is not known.
    qsizetype placeOf(const QStringList& rows, const QString& itemId, qint64 addedAt) const;
    // How many rows the last search compared (its cost).
    qsizetype lastProbes() const { return m_probes; }

private:
    AddedAt m_addedAt;
    mutable qsizetype m_probes = 0;
};

} // namespace varnette::app
