#pragma once

#include "platform/json/json_value.h"
#include "platform/time/date_time.h"

#include <QString>
#include <optional>
#include <utility>

namespace varnette::app {

struct PlayableItem;

// The stored copy of one favourited playable item, shared by every collection that holds
// it. Stored in the box "favorite_entries" under its item id. Read and set through its
// accessors, so that its layout is its own.
class FavoriteEntry {
public:
    const QString& itemId() const { return m_itemId; } // the item's stable id
    qint64 aid() const { return m_aid; }
    QString bvid() const { return m_bvid; } // may be empty
    QString title() const { return m_title; }
    QString author() const { return m_author; }
    QString coverUrl() const { return m_coverUrl; }
    std::optional<qint64> cid() const { return m_cid; }
    std::optional<int> page() const { return m_page; } // counted from 1
    std::optional<QString> pageTitle() const { return m_pageTitle; }
    std::optional<QString> durationText() const { return m_durationText; }
    time::DateTime createdAt() const { return m_createdAt; }
    time::DateTime updatedAt() const { return m_updatedAt; }

    void setItemId(QString itemId) { m_itemId = std::move(itemId); }
    void setAid(qint64 aid) { m_aid = aid; }
    void setBvid(QString bvid) { m_bvid = std::move(bvid); }
    void setTitle(QString title) { m_title = std::move(title); }
    void setAuthor(QString author) { m_author = std::move(author); }
    void setCoverUrl(QString coverUrl) { m_coverUrl = std::move(coverUrl); }
    void setCid(std::optional<qint64> cid) { m_cid = cid; }
    void setPage(std::optional<int> page) { m_page = page; }
    void setPageTitle(std::optional<QString> pageTitle) { m_pageTitle = std::move(pageTitle); }
    void setDurationText(std::optional<QString> durationText) {
        m_durationText = std::move(durationText);
    }
    void setCreatedAt(time::DateTime createdAt) { m_createdAt = createdAt; }
    void setUpdatedAt(time::DateTime updatedAt) { m_updatedAt = updatedAt; }

    // The item's identity and data as stored at `now` (created and updated then).
    static FavoriteEntry fromPlayableItem(const PlayableItem& item, time::DateTime now);
    // An item with the stored fields and nothing else; its stable id is `itemId`.
    PlayableItem toPlayableItem() const;

    // "FavoriteEntry(itemId: …, …)" with every field in order; an absent one reads "null".
    QString toString() const;

    // The export form, as for FavoriteCollection; absent fields are written as null. "aid"
    // takes any number that fits 64 bits (cut toward zero), "cid" and "page" a number or null.
    json::Value toJson() const;
    static FavoriteEntry fromJson(const json::Value& value);

    friend bool operator==(const FavoriteEntry&, const FavoriteEntry&) = default;

private:
    QString m_itemId;
    qint64 m_aid = 0;
    QString m_bvid;
    QString m_title;
    QString m_author;
    QString m_coverUrl;
    std::optional<qint64> m_cid;
    std::optional<int> m_page;
    std::optional<QString> m_pageTitle;
    std::optional<QString> m_durationText;
    time::DateTime m_createdAt;
    time::DateTime m_updatedAt;
};

} // namespace varnette::app

// Every field moves as its bytes, so a like or an unlike in the middle of a long list of
// entries moves the rest with one memmove instead of element by element.
Q_DECLARE_TYPEINFO(varnette::app::FavoriteEntry, Q_RELOCATABLE_TYPE);
