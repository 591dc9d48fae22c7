#pragma once

#include "platform/json/json_value.h"
#include "platform/time/date_time.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace varnette::app {

struct PlayableItem;

// The texts of a favourite entry besides its item id, unpacked.
struct FavoriteEntryTexts {
    QString bvid; // may be empty
    QString title;
    QString author;
    QString coverUrl;
    std::optional<QString> pageTitle;
    std::optional<QString> durationText;
};

// The stored copy of one favourited playable item, shared by every collection that holds
// it. Stored in the box "favorite_entries" under its item id. Read and set through its
// accessors: a library holds one per liked item, so its texts lie in one allocation (the
// bvid read from the item id, which holds it, and a cover address's folder kept once for
// every entry that shares it) and its numbers and times without the padding of optionals.
class FavoriteEntry {
public:
    const QString& itemId() const { return m_itemId; } // the item's stable id
    qint64 aid() const { return m_aid; }
    QString bvid() const { return bvidView().toString(); }
    QStringView bvidView() const;
    QString title() const { return part(kTitle).toString(); }
    QString author() const { return part(kAuthor).toString(); }
    QString coverUrl() const;
    std::optional<qint64> cid() const;
    std::optional<int> page() const; // counted from 1
    std::optional<QString> pageTitle() const { return optionalPart(kPageTitle, kHasPageTitle); }
    std::optional<QString> durationText() const {
        return optionalPart(kDurationText, kHasDurationText);
    }
    time::DateTime createdAt() const;
    time::DateTime updatedAt() const;
    FavoriteEntryTexts texts() const;

    void setItemId(QString itemId);
    void setAid(qint64 aid) { m_aid = aid; }
    void setTexts(const FavoriteEntryTexts& texts);
    void setBvid(QString bvid);
    void setTitle(QString title);
    void setAuthor(QString author);
    void setCoverUrl(QString coverUrl);
    void setCid(std::optional<qint64> cid);
    void setPage(std::optional<int> page);
    void setPageTitle(std::optional<QString> pageTitle);
    void setDurationText(std::optional<QString> durationText);
    void setCreatedAt(time::DateTime createdAt);
    void setUpdatedAt(time::DateTime updatedAt);
    // Takes the characters of `key` as the item id when they are the same, so that the box's
    // key and the record hold one text.
    void shareItemId(const QString& key);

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
    // The parts of m_texts in order; the cover part is the address after its shared folder.
    enum Part { kBvid, kTitle, kAuthor, kCover, kPageTitle, kDurationText, kParts };
    enum Flag : quint8 {
        kHasCid = 1,
        kHasPage = 2,
        kHasPageTitle = 4,
        kHasDurationText = 8,
        kCreatedUtc = 16,
        kUpdatedUtc = 32,
        kBvidInItemId = 64, // the bvid part is empty: the bvid is read from the item id
        kWideEnds = 128,    // the ends lie in m_texts' first characters, two a 32-bit end
    };
    static constexpr int kWideEndChars = 2 * (kParts - 1);

    QStringView part(Part part) const;
    std::optional<QString> optionalPart(Part part, Flag flag) const;
    quint32 endOf(Part part) const;
    void setFlag(Flag flag, bool on) {
        m_flags = static_cast<quint8>(on ? m_flags | flag : m_flags & ~flag);
    }

    QString m_itemId;
    QString m_texts;
    qint64 m_aid = 0;
    qint64 m_cid = 0;       // 0 when absent
    qint64 m_createdAt = 0; // microseconds since the epoch
    qint64 m_updatedAt = 0;
    qint32 m_page = 0; // 0 when absent
    quint16 m_ends[kParts - 1] = {};
    quint8 m_coverFolder = 0; // the shared folder of the cover address; 0: none
    quint8 m_flags = kCreatedUtc | kUpdatedUtc;
};

} // namespace varnette::app

// Every field moves as its bytes, so a like or an unlike in the middle of a long list of
// entries moves the rest with one memmove instead of element by element.
Q_DECLARE_TYPEINFO(varnette::app::FavoriteEntry, Q_RELOCATABLE_TYPE);
