/*
 * Pins down how a playable entry is identified, compared, searched and shown. The stable id is
 * built from the video's ids and is deliberately narrower than equality, which looks at the
 * remaining fields as well. The other tests cover the titles offered for a lyric search, the text
 * form, and reading fields through Qt's meta-object system, where an absent optional has to stay
 * distinct from a value.
 */
#include "app/feature/player/domain/playable_item.h"

#include "tests/support/qt_printers.h"

#include <QMetaProperty>
#include <gtest/gtest.h>

using namespace varnette::app;

namespace {

// Sets just the fields that decide the stable id; the rest keep their defaults.
PlayableItem item(qint64 aid, const QString& bvid, std::optional<qint64> cid) {
    PlayableItem result;
    result.aid = aid;
    result.bvid = bvid;
    result.cid = cid;
    return result;
}

} // namespace

// A non-empty bvid wins over the aid, and the cid is appended only when above 0, so 0 and -3 count
// as absent. An item has an identity if it has a bvid or an aid above 0; "aid:0" is still returned
// as an id, so callers must ask hasIdentity before relying on it. The bvid is used exactly as
// given, with its spaces and case.
TEST(PlayableItem, StableIdAndIdentity) {
    const struct {
        PlayableItem item;
        QString stableId;
        bool hasIdentity;
    } cases[] = {
        {item(5, QStringLiteral("BV1A"), 7), QStringLiteral("bvid:BV1A:cid:7"), true},
        {item(5, QStringLiteral("BV1A"), std::nullopt), QStringLiteral("bvid:BV1A"), true},
        {item(0, QStringLiteral("BV1A"), std::nullopt), QStringLiteral("bvid:BV1A"), true},
        {item(5, QString(), std::nullopt), QStringLiteral("aid:5"), true},
        {item(5, QString(), 0), QStringLiteral("aid:5"), true},
        {item(5, QString(), -3), QStringLiteral("aid:5"), true},
        {item(5, QString(), 1), QStringLiteral("aid:5:cid:1"), true},
        {item(0, QString(), std::nullopt), QStringLiteral("aid:0"), false},
        {item(-1, QString(), std::nullopt), QStringLiteral("aid:-1"), false},
        // Ids of today's videos no longer fit in 32 bits.
        {item(113000000000001, QString(), 26000000001),
         QStringLiteral("aid:113000000000001:cid:26000000001"), true},
        {item(0, QStringLiteral(" bv1a "), std::nullopt), QStringLiteral("bvid: bv1a "), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.item.stableId(), c.stableId) << c.item.toString().toStdString();
        EXPECT_EQ(c.item.hasIdentity(), c.hasIdentity) << c.item.toString().toStdString();
    }
}

// Parts of one video differ only in the cid suffix, so cutting it gives them a common key. An id
// without a cid comes back unchanged.
TEST(PlayableItem, VideoPartOfAStableIdDropsOnlyTheCid) {
    EXPECT_EQ(stableIdVideoPart(QStringLiteral("bvid:BV1A:cid:7")), QStringLiteral("bvid:BV1A"));
    EXPECT_EQ(stableIdVideoPart(QStringLiteral("aid:5")), QStringLiteral("aid:5"));
}

// Two items can share a stable id and still be unequal. Here page 1 and page 2 without cids both
// give "bvid:BV1A"; only the cids 11 and 12 tell them apart by id.
TEST(PlayableItem, EqualityCoversEveryFieldButIdentityDoesNot) {
    PlayableItem first = item(5, QStringLiteral("BV1A"), std::nullopt);
    first.page = 1;
    PlayableItem second = first;
    second.page = 2;
    EXPECT_EQ(first.stableId(), second.stableId()) << "pages without cids share an id";
    first.cid = 11;
    second.cid = 12;
    EXPECT_NE(first.stableId(), second.stableId());

    PlayableItem counted = first;
    counted.playCountText = QStringLiteral("1.2万");
    EXPECT_NE(counted, first);
    EXPECT_EQ(counted.stableId(), first.stableId());

    PlayableItem emptyText = first;
    // This puts a null QString into the optional, which is then set; it does not clear it.
    emptyText.description = QString();
    EXPECT_NE(emptyText, first) << "an empty text is not an absent one";
    EXPECT_EQ(PlayableItem(first), first);
    EXPECT_EQ(qHash(PlayableItem(first)), qHash(first));
}

// The page title comes before the title. Both are trimmed, blank ones are dropped and a repeat is
// left out: "  晴天  " and "晴天" give one entry. With neither, the list is empty.
TEST(PlayableItem, LyricSearchTitles) {
    const struct {
        std::optional<QString> pageTitle;
        QString title;
        QStringList expected;
    } cases[] = {
        {QStringLiteral("  晴天  "), QStringLiteral("晴天"), {QStringLiteral("晴天")}},
        {std::nullopt, QString(), {}},
        {QStringLiteral("   "), QStringLiteral(" 七里香 "), {QStringLiteral("七里香")}},
        {QStringLiteral("P1 稻香"),
         QStringLiteral("周杰伦 稻香"),
         {QStringLiteral("P1 稻香"), QStringLiteral("周杰伦 稻香")}},
    };
    for (const auto& c : cases) {
        PlayableItem subject;
        subject.pageTitle = c.pageTitle;
        subject.title = c.title;
        EXPECT_EQ(subject.lyricSearchTitles(), c.expected) << subject.toString().toStdString();
    }
}

// Checks the start, middle and end of the text, so a field added at either end or between cid and
// page shows up here.
TEST(PlayableItem, TextFormListsFieldsInOrder) {
    PlayableItem subject = item(5, QStringLiteral("BV1A"), 7);
    subject.description = QStringLiteral("desc");
    const QString text = subject.toString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("PlayableItem(aid: 5, bvid: BV1A, ")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(", cid: 7, page: null, "))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral(", description: desc)"))) << text.toStdString();
}

TEST(PlayableItem, QmlReadsFieldsAndAbsentOnesAsUndefined) {
    PlayableItem subject = item(5, QStringLiteral("BV1A"), 7);
    const QMetaObject& meta = PlayableItem::staticMetaObject;
    // Reads a property by name through the meta-object, the way QML reaches a gadget's fields, so
    // a renamed property fails here and not silently in QML.
    const auto read = [&](const char* name) {
        const int index = meta.indexOfProperty(name);
        EXPECT_GE(index, 0) << name;
        // EXPECT_GE records a failure but does not stop, so a missing property, index -1, must not
        // be read.
        return index < 0 ? QVariant() : meta.property(index).readOnGadget(&subject);
    };
    EXPECT_EQ(read("bvid").toString(), QStringLiteral("BV1A"));
    EXPECT_EQ(read("cid").toLongLong(), 7);
    // An absent page is an invalid QVariant, which QML sees as undefined; a 0 would look like a
    // real page.
    EXPECT_FALSE(read("page").isValid());
    EXPECT_EQ(read("stableId").toString(), QStringLiteral("bvid:BV1A:cid:7"));
    EXPECT_TRUE(read("hasIdentity").toBool());
}
