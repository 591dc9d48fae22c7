#include "app/feature/favorites/ui/favorite_collection_row_order.h"

namespace varnette::app {

qsizetype FavoriteCollectionRowOrder::placeOf(const QStringList& rows, const QString& itemId,
                                              qint64 addedAt) const {
    m_probes = 0;
    qsizetype first = 0;
    qsizetype count = rows.size();
    while (count > 0) {
        const qsizetype step = count / 2;
        const QString& other = rows[first + step];
        ++m_probes;
        const auto found = m_addedAt.constFind(other);
        if (found == m_addedAt.constEnd()) {
            return -1;
        }
        const bool before = *found > addedAt || (*found == addedAt && other < itemId);
        if (before) {
            first += step + 1;
            count -= step + 1;
        } else {
            count = step;
        }
    }
    return first;
}

qsizetype FavoriteCollectionRowOrder::rowOf(const QStringList& rows, const QString& itemId) const {
    const auto found = m_addedAt.constFind(itemId);
    if (found == m_addedAt.constEnd()) {
        m_probes = 0;
        return -1;
    }
    const qsizetype row = placeOf(rows, itemId, *found);
    return row >= 0 && row < rows.size() && rows[row] == itemId ? row : -1;
}

} // namespace varnette::app
