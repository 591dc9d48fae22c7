/*
 * Checks the WBI signature of a query against a known vector and against digests computed here.
 * signerAt() fixes the clock and sessionWithKeys() the keys, so each signature is repeatable.
 * sign() returns a new query with "wts" and "w_rid" set, which valueOf() reads back as text.
 */
#include "app/core/bili/bili_wbi_signer.h"

#include "tests/support/qt_printers.h"
#include <QCryptographicHash>

#include <gtest/gtest.h>

using namespace varnette::app;

namespace {

BiliSession sessionWithKeys(QString imgKey, QString subKey) {
    BiliSession session;
    session.imgKey = std::move(imgKey);
    session.subKey = std::move(subKey);
    return session;
}

const BiliSession kDocumentedKeys =
    sessionWithKeys(QStringLiteral("7cd084941338484aae1ad9425b84077c"),
                    QStringLiteral("4932caff0ff746eab6f01bf08b70ac45"));
const QString kDocumentedMixinKey = QStringLiteral("ea1db124af3c7062474693fa704f4ff8");

// The clock gives milliseconds ending in 999, so a signer that rounds instead of cutting to whole
// seconds fails: 1702204169 becomes 1702204169999 and must still be sent as 1702204169.
BiliWbiSigner signerAt(qint64 seconds) {
    return BiliWbiSigner([seconds] { return seconds * 1000 + 999; });
}

// Returns the first match. The marker for an absent key differs from an empty text, so a missing
// entry cannot pass for an empty value.
QString valueOf(const BiliQuery& query, const QString& key) {
    for (const auto& [k, v] : query) {
        if (k == key) {
            return biliQueryValueText(v);
        }
    }
    return QStringLiteral("<missing>");
}

// The signature as the site computes it, for checking values that need encoding.
QString expectedDigest(const QString& sortedEncodedQuery) {
    // The mixin key follows the query directly, with no separator, and the MD5 of the UTF-8 bytes
    // is written as 32 lower-case hex digits.
    return QString::fromLatin1(
        QCryptographicHash::hash((sortedEncodedQuery + kDocumentedMixinKey).toUtf8(),
                                 QCryptographicHash::Md5)
            .toHex());
}

} // namespace

TEST(BiliWbiSigner, ReproducesThePubliclyDocumentedVector) {
    // The order matters: the image key comes first, then the sub key, since the mixin key picks
    // characters by their position in the joined text.
    EXPECT_EQ(BiliWbiSigner::_getMixinKey(*kDocumentedKeys.imgKey + *kDocumentedKeys.subKey),
              kDocumentedMixinKey);

    const BiliQuery params{{QStringLiteral("foo"), QStringLiteral("114")},
                           {QStringLiteral("bar"), QStringLiteral("514")},
                           {QStringLiteral("zab"), 1919810}};
    const auto signedQuery = signerAt(1702204169).sign(params, kDocumentedKeys);

    ASSERT_EQ(signedQuery.size(), 5);
    EXPECT_EQ(signedQuery.mid(0, 3), params); // the caller's entries first, unchanged
    EXPECT_EQ(signedQuery.at(3).first, QStringLiteral("wts"));
    EXPECT_TRUE(signedQuery.at(3).second.isDouble()); // sent as an integer
    EXPECT_EQ(valueOf(signedQuery, QStringLiteral("wts")), QStringLiteral("1702204169"));
    EXPECT_EQ(valueOf(signedQuery, QStringLiteral("w_rid")),
              QStringLiteral("8f6f2b5b3d485fe1886cec6a0be8c5d4"));
}

TEST(BiliWbiSigner, SignsFilteredEncodedValuesInCodeUnitOrderAndSendsThemUnchanged) {
    // Each entry tests one rule. The signed text drops ( ) * ! and ' from the keyword, and a null
    // signs as an empty value. The caller's "wts" of 5 gives way to the clock's 100, while the old
    // "w_rid" is still part of the signed text before its value is replaced.
    const BiliQuery params{{QStringLiteral("keyword"), QStringLiteral("a b(c)*!'é")},
                           {QStringLiteral("Zeta"), 0},
                           {QStringLiteral("empty"), QJsonValue::Null},
                           {QStringLiteral("wts"), 5},
                           {QStringLiteral("w_rid"), QStringLiteral("old")}};
    const BiliQuery original = params;
    const auto signedQuery = signerAt(100).sign(params, kDocumentedKeys);

    EXPECT_EQ(params, original);
    ASSERT_EQ(signedQuery.size(), params.size()); // "wts" and "w_rid" keep their places
    // Filtering touches the signed text alone; the value to be sent keeps its punctuation.
    EXPECT_EQ(signedQuery.at(0).second.toString(), QStringLiteral("a b(c)*!'é"));
    EXPECT_EQ(signedQuery.at(3).first, QStringLiteral("wts"));
    EXPECT_EQ(valueOf(signedQuery, QStringLiteral("wts")), QStringLiteral("100"));

    // Upper case sorts first, "wts" among the caller's keys; a space is "%20", é two escapes.
    const QString sorted = QStringLiteral("Zeta=0&empty=&keyword=a%20bc%C3%A9&w_rid=old&wts=100");
    EXPECT_EQ(valueOf(signedQuery, QStringLiteral("w_rid")), expectedDigest(sorted));
}

TEST(BiliWbiSigner, RefusesASessionWithoutBothKeys) {
    const BiliQuery params{{QStringLiteral("a"), 1}};
    // The last two sessions have both keys set, one of them empty, so a check for mere presence
    // would let them through.
    for (const auto& session : {BiliSession{}, sessionWithKeys(QString(), QStringLiteral("s")),
                                sessionWithKeys(QStringLiteral("i"), QString())}) {
        try {
            signerAt(1).sign(params, session);
            FAIL() << "signed without keys";
        } catch (const BiliWbiSignException& error) {
            EXPECT_EQ(error.message(), QStringLiteral("Missing WBI keys in current session."));
        }
    }
}

TEST(BiliWbiSigner, MixinKeyOfShortAndLongTexts) {
    // Ten characters come back as ten in another order, each digit once: positions past the end of
    // a short text are skipped, not padded. A text of 64 is cut to 32.
    EXPECT_EQ(BiliWbiSigner::_getMixinKey(QStringLiteral("0123456789")),
              QStringLiteral("2835970146"));
    const QString sixtyFour = QString(64, QLatin1Char('x'));
    EXPECT_EQ(BiliWbiSigner::_getMixinKey(sixtyFour).size(), 32);
}
