/*
 * Keeps a membership's three ids in one string. When the id is the collection id, "::" and the
 * item id joined, that id alone is stored and the other two are views into it. Otherwise all three
 * lie one after another behind a two-character header, marked by kApart, and every reader picks
 * its positions by that flag.
 */
#include "app/feature/favorites/domain/favorite_membership.h"

namespace varnette::app {

namespace {

const QLatin1String kJoint("::");

} // namespace

FavoriteMembership::FavoriteMembership(const QString& id, const QString& collectionId,
                                       const QString& itemId, time::DateTime addedAt)
    : m_addedAt(addedAt.microsecondsSinceEpoch())
    , m_flags(addedAt.isUtc() ? kAddedUtc : 0) {
    const qsizetype joined = collectionId.size() + kJoint.size() + itemId.size();
    // The length test rules out overlaps: id "a::" with collection "a" and item ":" passes the
    // other three tests, yet the item would be read back as empty. For "liked::x" the split is 5
    // and the item begins at 7.
    if (id.size() == joined && id.startsWith(collectionId) &&
        QStringView(id).mid(collectionId.size()).startsWith(kJoint) && id.endsWith(itemId)) {
        m_text = id;
        m_split = static_cast<quint32>(collectionId.size());
        return;
    }
    // With id "m1", collection "liked" and item "x", the id ends at 4 and the collection at 9. The
    // first goes to m_split, the second into the header as two 16-bit halves, high half first.
    const auto collectionEnd = static_cast<quint32>(kApartHeader + id.size() + collectionId.size());
    m_text = QString(QChar(char16_t(collectionEnd >> 16))) +
             QChar(char16_t(collectionEnd & 0xFFFF)) + id + collectionId + itemId;
    m_split = static_cast<quint32>(kApartHeader + id.size());
    m_flags |= kApart;
}

// Valid only with kApart set; in the joined form the first two characters belong to the id.
quint32 FavoriteMembership::collectionEnd() const {
    return quint32(m_text.at(0).unicode()) << 16 | m_text.at(1).unicode();
}

QString FavoriteMembership::id() const {
    return (m_flags & kApart) ? idView().toString() : m_text;
}

QStringView FavoriteMembership::idView() const {
    return (m_flags & kApart) ? QStringView(m_text).mid(kApartHeader, m_split - kApartHeader)
                              : QStringView(m_text);
}

QStringView FavoriteMembership::collectionIdView() const {
    return (m_flags & kApart) ? QStringView(m_text).mid(m_split, collectionEnd() - m_split)
                              : QStringView(m_text).left(m_split);
}

QStringView FavoriteMembership::itemIdView() const {
    return (m_flags & kApart) ? QStringView(m_text).mid(collectionEnd())
                              : QStringView(m_text).mid(m_split + kJoint.size());
}

time::DateTime FavoriteMembership::addedAt() const {
    return time::DateTime::fromMicrosecondsSinceEpoch(m_addedAt, m_flags & kAddedUtc);
}

void FavoriteMembership::shareId(const QString& key) {
    // Apart, m_text holds more than the id, so it must never be replaced by the key.
    if (!(m_flags & kApart) && m_text == key) {
        m_text = key;
    }
}

QString FavoriteMembership::toString() const {
    return QStringLiteral("FavoriteMembership(id: %1, collectionId: %2, itemId: %3, addedAt: %4)")
        .arg(id(), collectionId(), itemId(), addedAt().toIso8601());
}

} // namespace varnette::app
