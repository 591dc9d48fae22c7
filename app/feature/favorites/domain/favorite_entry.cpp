#include "app/feature/favorites/domain/favorite_entry.h"

#include "app/common/record_support.h"
#include "app/feature/player/domain/playable_item.h"

namespace varnette::app {

FavoriteEntry FavoriteEntry::fromPlayableItem(const PlayableItem& item, time::DateTime now) {
    FavoriteEntry entry;
    entry.setItemId(item.stableId());
    entry.setAid(item.aid);
    entry.setBvid(item.bvid);
    entry.setTitle(item.title);
    entry.setAuthor(item.author);
    entry.setCoverUrl(item.coverUrl);
    entry.setCid(item.cid);
    entry.setPage(item.page);
    entry.setPageTitle(item.pageTitle);
    entry.setDurationText(item.durationText);
    entry.setCreatedAt(now);
    entry.setUpdatedAt(now);
    return entry;
}

PlayableItem FavoriteEntry::toPlayableItem() const {
    PlayableItem item;
    item.aid = m_aid;
    item.bvid = m_bvid;
    item.title = m_title;
    item.author = m_author;
    item.coverUrl = m_coverUrl;
    item.cid = m_cid;
    item.page = m_page;
    item.pageTitle = m_pageTitle;
    item.durationText = m_durationText;
    return item;
}

QString FavoriteEntry::toString() const {
    return QStringLiteral("FavoriteEntry(itemId: %1, aid: %2, bvid: %3, title: %4, author: %5, "
                          "coverUrl: %6, cid: %7, page: %8, pageTitle: %9, ")
               .arg(m_itemId, QString::number(m_aid), m_bvid, m_title, m_author, m_coverUrl,
                    orNull(m_cid), orNull(m_page), orNull(m_pageTitle)) +
           QStringLiteral("durationText: %1, createdAt: %2, updatedAt: %3)")
               .arg(orNull(m_durationText), m_createdAt.toIso8601(), m_updatedAt.toIso8601());
}

} // namespace varnette::app
