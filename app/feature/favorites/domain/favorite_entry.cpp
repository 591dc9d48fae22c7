#include "app/feature/favorites/domain/favorite_entry.h"

#include "app/common/record_support.h"

namespace varnette::app {

QString FavoriteEntry::toString() const {
    return QStringLiteral("FavoriteEntry(itemId: %1, aid: %2, bvid: %3, title: %4, author: %5, "
                          "coverUrl: %6, cid: %7, page: %8, pageTitle: %9, ")
               .arg(itemId, QString::number(aid), bvid, title, author, coverUrl, orNull(cid),
                    orNull(page), orNull(pageTitle)) +
           QStringLiteral("durationText: %1, createdAt: %2, updatedAt: %3)")
               .arg(orNull(durationText), createdAt.toIso8601(), updatedAt.toIso8601());
}

} // namespace varnette::app
