/*
 * Packs a favourite's six texts into one string and keeps its numbers, times and presence flags
 * beside it. All packing goes through setTexts, which leaves out a bvid the item id already holds,
 * swaps the cover's folder for a shared number and records where the parts end. The readers undo
 * this through part and endOf, going to the item id or the folder table where needed. Setting a
 * single text unpacks and repacks all six, so several are better set with one setTexts call, after
 * the item id.
 */
#include "app/feature/favorites/domain/favorite_entry.h"

#include "app/common/record_support.h"
#include "app/feature/favorites/domain/cover_address_folders.h"
#include "app/feature/player/domain/playable_item.h"

#include <array>
#include <limits>

namespace varnette::app {

namespace {

const QLatin1String kBvidIdPrefix("bvid:");
const QLatin1String kCidIdPart(":cid:");

// Where the bvid lies in an item id made of it ("bvid:" and the bvid, a part's cid after it).
QStringView bvidInItemId(const QString& itemId) {
    if (!itemId.startsWith(kBvidIdPrefix)) {
        return {};
    }
    // In "bvid:BV1x:cid:42" the bvid begins at 5 and ":cid:" is found at 9, so the four characters
    // "BV1x" are taken. Without a cid the bvid runs to the end.
    const qsizetype cid = itemId.indexOf(kCidIdPart, kBvidIdPrefix.size());
    return QStringView(itemId).mid(kBvidIdPrefix.size(),
                                   (cid < 0 ? itemId.size() : cid) - kBvidIdPrefix.size());
}

time::DateTime dateTimeOf(qint64 microseconds, bool isUtc) {
    return time::DateTime::fromMicrosecondsSinceEpoch(microseconds, isUtc);
}

// The texts lie packed together, so one is set by packing them all again.
template <typename Text>
void setPackedText(FavoriteEntry& entry, Text FavoriteEntryTexts::*field, Text text) {
    FavoriteEntryTexts changed = entry.texts();
    changed.*field = std::move(text);
    entry.setTexts(changed);
}

} // namespace

// A part starts where the one before it ends, and the last runs to the end of the string. With
// wide ends the first part starts after the ten characters that hold them. The view points into
// m_texts, so it must not be used after the entry changes or goes away.
QStringView FavoriteEntry::part(Part which) const {
    const qsizetype first = which == kBvid ? ((m_flags & kWideEnds) ? kWideEndChars : 0)
                                           : qsizetype(endOf(Part(which - 1)));
    const qsizetype end = which == kParts - 1 ? m_texts.size() : qsizetype(endOf(which));
    return QStringView(m_texts).mid(first, end - first);
}

// Only the first five parts have a stored end, so kDurationText must not be passed. Ends count
// from the start of m_texts, the wide ends' own characters included.
quint32 FavoriteEntry::endOf(Part which) const {
    if (!(m_flags & kWideEnds)) {
        return m_ends[which];
    }
    // The high half comes first: 70000 is kept as the characters 1 and 4464, and 1 * 65536 + 4464
    // gives it back.
    return quint32(m_texts.at(2 * which).unicode()) << 16 | m_texts.at(2 * which + 1).unicode();
}

// An absent text and an empty one both take no characters in m_texts; the flag alone tells them
// apart.
std::optional<QString> FavoriteEntry::optionalPart(Part which, Flag flag) const {
    if (!(m_flags & flag)) {
        return std::nullopt;
    }
    return part(which).toString();
}

QStringView FavoriteEntry::bvidView() const {
    return (m_flags & kBvidInItemId) ? bvidInItemId(m_itemId) : part(kBvid);
}

QString FavoriteEntry::coverUrl() const {
    const QStringView rest = part(kCover);
    // coverFolderOf answers 0 together with a length of 0, so here the part is already the whole
    // address.
    if (m_coverFolder == 0) {
        return rest.toString();
    }
    const QString& folder = coverFolder(m_coverFolder);
    QString address;
    address.reserve(folder.size() + rest.size());
    address.append(folder).append(rest);
    return address;
}

std::optional<qint64> FavoriteEntry::cid() const {
    return (m_flags & kHasCid) ? std::optional<qint64>(m_cid) : std::nullopt;
}

std::optional<int> FavoriteEntry::page() const {
    return (m_flags & kHasPage) ? std::optional<int>(m_page) : std::nullopt;
}

time::DateTime FavoriteEntry::createdAt() const {
    return dateTimeOf(m_createdAt, m_flags & kCreatedUtc);
}

time::DateTime FavoriteEntry::updatedAt() const {
    return dateTimeOf(m_updatedAt, m_flags & kUpdatedUtc);
}

FavoriteEntryTexts FavoriteEntry::texts() const {
    return {bvid(), title(), author(), coverUrl(), pageTitle(), durationText()};
}

void FavoriteEntry::setTexts(const FavoriteEntryTexts& texts) {
    // An item id without "bvid:" yields an empty view, which would equal an empty bvid; the first
    // test keeps the flag for a bvid that is really there.
    const bool bvidInId = !texts.bvid.isEmpty() && bvidInItemId(m_itemId) == texts.bvid;
    qsizetype folderLength = 0;
    // Sets folderLength, so it must run before the cover is cut below. The table never drops a
    // folder, so equal addresses are split alike and equal entries compare equal.
    m_coverFolder = coverFolderOf(texts.coverUrl, folderLength);
    const std::array<QStringView, kParts> parts{
        bvidInId ? QStringView() : QStringView(texts.bvid),
        texts.title,
        texts.author,
        QStringView(texts.coverUrl).mid(folderLength),
        texts.pageTitle ? QStringView(*texts.pageTitle) : QStringView(),
        texts.durationText ? QStringView(*texts.durationText) : QStringView()};
    qsizetype total = 0;
    for (const QStringView text : parts) {
        total += text.size();
    }
    // No end exceeds the total, so up to 65535 characters every end fits in m_ends; one character
    // more moves all of them into the string.
    const bool wide = total > std::numeric_limits<quint16>::max();
    QString packed;
    packed.reserve(total + (wide ? kWideEndChars : 0));
    if (wide) {
        // The room for the ends is made before any text is added, so packed.size() counts it and
        // each end is a true position in m_texts.
        packed.resize(kWideEndChars);
    }
    for (int at = 0; at < kParts; ++at) {
        packed.append(parts[at]);
        if (at == kParts - 1) {
            break;
        }
        const auto end = static_cast<quint32>(packed.size());
        if (wide) {
            packed[2 * at] = QChar(char16_t(end >> 16));
            packed[2 * at + 1] = QChar(char16_t(end & 0xFFFF));
            // The defaulted comparison includes m_ends, so leftovers from an earlier narrow
            // packing would make equal entries differ.
            m_ends[at] = 0;
        } else {
            m_ends[at] = static_cast<quint16>(end);
        }
    }
    m_texts = std::move(packed);
    // The readers interpret m_texts by these flags, so no part may be read between the move above
    // and the last of them.
    setFlag(kWideEnds, wide);
    setFlag(kBvidInItemId, bvidInId);
    setFlag(kHasPageTitle, texts.pageTitle.has_value());
    setFlag(kHasDurationText, texts.durationText.has_value());
}

void FavoriteEntry::setItemId(QString itemId) {
    // Whether the bvid can be read from the item id depends on it.
    const FavoriteEntryTexts kept = texts();
    // The texts were copied first because the old id may hold the only copy of the bvid. setTexts
    // then packs the bvid if the new id does not contain it.
    m_itemId = std::move(itemId);
    setTexts(kept);
}

void FavoriteEntry::shareItemId(const QString& key) {
    if (m_itemId == key) {
        m_itemId = key;
    }
}

void FavoriteEntry::setBvid(QString bvid) {
    setPackedText(*this, &FavoriteEntryTexts::bvid, std::move(bvid));
}

void FavoriteEntry::setTitle(QString title) {
    setPackedText(*this, &FavoriteEntryTexts::title, std::move(title));
}

void FavoriteEntry::setAuthor(QString author) {
    setPackedText(*this, &FavoriteEntryTexts::author, std::move(author));
}

void FavoriteEntry::setCoverUrl(QString coverUrl) {
    setPackedText(*this, &FavoriteEntryTexts::coverUrl, std::move(coverUrl));
}

void FavoriteEntry::setPageTitle(std::optional<QString> pageTitle) {
    setPackedText(*this, &FavoriteEntryTexts::pageTitle, std::move(pageTitle));
}

void FavoriteEntry::setDurationText(std::optional<QString> durationText) {
    setPackedText(*this, &FavoriteEntryTexts::durationText, std::move(durationText));
}

void FavoriteEntry::setCid(std::optional<qint64> cid) {
    // The flag decides presence, so a cid of 0 stays distinct from none; zeroing an absent one
    // keeps equal entries equal.
    m_cid = cid.value_or(0);
    setFlag(kHasCid, cid.has_value());
}

void FavoriteEntry::setPage(std::optional<int> page) {
    m_page = page.value_or(0);
    setFlag(kHasPage, page.has_value());
}

void FavoriteEntry::setCreatedAt(time::DateTime createdAt) {
    m_createdAt = createdAt.microsecondsSinceEpoch();
    setFlag(kCreatedUtc, createdAt.isUtc());
}

void FavoriteEntry::setUpdatedAt(time::DateTime updatedAt) {
    m_updatedAt = updatedAt.microsecondsSinceEpoch();
    setFlag(kUpdatedUtc, updatedAt.isUtc());
}

FavoriteEntry FavoriteEntry::fromPlayableItem(const PlayableItem& item, time::DateTime now) {
    FavoriteEntry entry;
    // Set directly, as there are no texts to repack yet, but before setTexts, which compares the
    // bvid with it.
    entry.m_itemId = item.stableId();
    entry.setAid(item.aid);
    entry.setTexts(
        {item.bvid, item.title, item.author, item.coverUrl, item.pageTitle, item.durationText});
    entry.setCid(item.cid);
    entry.setPage(item.page);
    entry.setCreatedAt(now);
    entry.setUpdatedAt(now);
    return entry;
}

PlayableItem FavoriteEntry::toPlayableItem() const {
    PlayableItem item;
    item.aid = m_aid;
    item.bvid = bvid();
    item.title = title();
    item.author = author();
    item.coverUrl = coverUrl();
    item.cid = cid();
    item.page = page();
    item.pageTitle = pageTitle();
    item.durationText = durationText();
    return item;
}

QString FavoriteEntry::toString() const {
    // Each arg call fills all its places in one pass, so a title that itself contains "%3" is left
    // as it is. The second half is filled on its own before the two are joined.
    return QStringLiteral("FavoriteEntry(itemId: %1, aid: %2, bvid: %3, title: %4, author: %5, "
                          "coverUrl: %6, cid: %7, page: %8, pageTitle: %9, ")
               .arg(m_itemId, QString::number(m_aid), bvid(), title(), author(), coverUrl(),
                    orNull(cid()), orNull(page()), orNull(pageTitle())) +
           QStringLiteral("durationText: %1, createdAt: %2, updatedAt: %3)")
               .arg(orNull(durationText()), createdAt().toIso8601(), updatedAt().toIso8601());
}

} // namespace varnette::app
