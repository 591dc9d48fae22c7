/*
 * Checks how loosely the readers treat the site's comment data and where they stop. Numbers and
 * flags come in several forms, and an unusable one reads as no value, whereas a text or list of
 * the wrong kind throws a TypeError for the whole comment. The last test covers the opposite
 * direction, writing a cursor into the JSON text sent with a request.
 */
#include "app/feature/comment/data/comment_readers.h"

#include "app/feature/comment/domain/comment_target.h"
#include "platform/json/json_errors.h"
#include "platform/json/json_reader.h"
#include "tests/support/qt_printers.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace varnette::app;
namespace json = varnette::json;

TEST(CommentReadersTest, LenientNumbersAndFlags) {
    const struct {
        QJsonValue value;
        std::optional<qint64> nonNegative;
    } numbers[] = {
        {QJsonValue(QStringLiteral("12")), 12},
        {QJsonValue(2.9), 2},
        {QJsonValue(-3), std::nullopt},
        {QJsonValue(true), std::nullopt},
        {QJsonValue(0), 0},
        {QJsonValue(QStringLiteral("x")), std::nullopt},
        {QJsonValue(QStringLiteral("-1")), std::nullopt},
        {QJsonValue(1e300), std::nullopt},
    };
    for (const auto& each : numbers) {
        EXPECT_EQ(readCommentNonNegativeInt(each.value), each.nonNegative)
            << each.value.toVariant().toString().toStdString();
    }
    // Zero is where the two readers differ: it is a valid non-negative number but not a positive
    // one.
    EXPECT_EQ(readCommentPositiveInt(QJsonValue(0)), std::nullopt);
    EXPECT_EQ(readCommentPositiveInt(QJsonValue(QStringLiteral("3"))), 3);

    const struct {
        QJsonValue value;
        std::optional<bool> flag;
    } flags[] = {
        {QJsonValue(1), true},
        {QJsonValue(QStringLiteral("true")), true},
        {QJsonValue(QStringLiteral("yes")), std::nullopt},
        {QJsonValue(0), false},
        {QJsonValue(QStringLiteral("0")), false},
        {QJsonValue(false), false},
        {QJsonValue(), std::nullopt},
    };
    for (const auto& each : flags) {
        EXPECT_EQ(readCommentBoolLike(each.value), each.flag);
    }
}

TEST(CommentReadersTest, ACommentTakesDefaultsAndCountsItsEmbeddedReplies) {
    // Without rcount the replies are counted from the list. The two empty objects become replies
    // with defaults and the 3 is skipped, so the count is 2. The pinned flag passed in applies to
    // the outer comment and not to its replies.
    const CommentItem bare = readCommentItem(
        QJsonObject{{"rpid", 5}, {"replies", QJsonArray{QJsonObject{}, QJsonObject{}, 3}}}, true);
    EXPECT_EQ(bare.rpid, 5);
    EXPECT_EQ(bare.memberName, QStringLiteral("未知用户"));
    EXPECT_TRUE(bare.memberAvatarUrl.isEmpty());
    EXPECT_TRUE(bare.message.isEmpty());
    EXPECT_EQ(bare.replyCount, 2);
    EXPECT_EQ(bare.replies.size(), 2);
    EXPECT_FALSE(bare.replies.first().isTop);
    EXPECT_TRUE(bare.isTop);
    // A missing time reads as the epoch, kept as local time and not as UTC.
    EXPECT_EQ(bare.publishedAt.microsecondsSinceEpoch(), 0);
    EXPECT_FALSE(bare.publishedAt.isUtc());

    // Here rcount gives the count although no reply is embedded. The flag and the likes arrive as
    // text, and the avatar address without a scheme gets https.
    const CommentItem counted =
        readCommentItem(QJsonObject{{"rcount", 7},
                                    {"invisible", "true"},
                                    {"like", "12"},
                                    {"action", 1},
                                    {"member", QJsonObject{{"avatar", "//i0.hdslb.com/a.jpg"}}}},
                        false);
    EXPECT_EQ(counted.replyCount, 7);
    EXPECT_TRUE(counted.isHidden);
    EXPECT_EQ(counted.likeCount, 12);
    EXPECT_EQ(counted.action, 1);
    EXPECT_EQ(counted.memberAvatarUrl, QStringLiteral("https://i0.hdslb.com/a.jpg"));
}

TEST(CommentReadersTest, AFieldOfTheWrongKindFailsTheComment) {
    // The fourth object shows that a bad embedded reply fails its parent too, unlike the plain 3
    // skipped above. The last has a number of the right kind that is out of range for a time.
    const QJsonObject failing[] = {
        {{"content", QJsonObject{{"message", 5}}}},
        {{"member", QJsonObject{{"uname", true}}}},
        {{"replies", "none"}},
        {{"replies", QJsonArray{QJsonObject{{"content", QJsonObject{{"message", 1}}}}}}},
        {{"ctime", 9e15}},
    };
    for (const QJsonObject& object : failing) {
        EXPECT_THROW(readCommentItem(object, false), json::TypeError);
    }
}

TEST(CommentReadersTest, TheCursorIsWrittenAsValidJson) {
    // The common cursors read exactly as the site's own escaping writes them.
    EXPECT_EQ(paginationText(QStringLiteral(R"({"type":1,"direction":1,"data":{"pn":2}})")),
              QStringLiteral(R"({"offset":"{\"type\":1,\"direction\":1,\"data\":{\"pn\":2}}"})"));
    // A backslash or a control character used to make malformed JSON.
    for (const QString& offset :
         {QStringLiteral(R"(a\b)"), QStringLiteral("line\nbreak"), QStringLiteral(R"(tail\)")}) {
        // Parsing the text back tests the meaning and not the exact escapes. In the third cursor
        // an unescaped final backslash would swallow the closing quote.
        const json::Value parsed = json::parse(QStringView(paginationText(offset)));
        EXPECT_EQ(parsed.asObject().value(QStringLiteral("offset")).asString(), offset);
    }
}
