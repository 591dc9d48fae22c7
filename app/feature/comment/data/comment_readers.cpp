/*
 * Turns the site's loosely typed comment JSON into CommentItem values. Numbers and flags go
 * through readers that answer with an empty optional instead of failing, so the caller picks the
 * default; texts, the reply list and the time are strict and throw json::TypeError.
 * readCommentItem combines both kinds and calls itself for embedded replies, so one reply that
 * throws fails its whole parent. The functions share no state and need no order of calls.
 */
#include "app/feature/comment/data/comment_readers.h"

#include "app/common/url_utils.h"
#include "platform/json/json_errors.h"
#include "platform/json/json_value.h"
#include "platform/json/json_writer.h"

#include <QJsonArray>
#include <cmath>
#include <limits>

namespace varnette::app {

namespace {

// 100,000,000 days, the range of date-times that a comment's time may take; microseconds of
// that many seconds would not fit 64 bits, so the microsecond range bounds it first.
constexpr double kMaxCommentSeconds = 100'000'000.0 * 86'400.0;
constexpr qint64 kMaxRepresentableSeconds = std::numeric_limits<qint64>::max() / 1'000'000;

// A missing or wrongly typed object reads as an empty one, so lookups in it give undefined and the
// defaults apply: a comment without "member" still gets a name.
QJsonObject commentObjectOrEmpty(const QJsonValue& value) {
    return value.isObject() ? value.toObject() : QJsonObject();
}

// A text member, absent when missing or null; any other kind is a failure of the comment.
std::optional<QString> commentText(const QJsonObject& object, const QString& key) {
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull()) {
        return std::nullopt;
    }
    if (!value.isString()) {
        throw json::TypeError(QStringLiteral("\"%1\" is not a text.").arg(key));
    }
    return value.toString();
}

} // namespace

// Fractions are cut toward zero before the sign test, so 3.9 gives 3 and -0.5 gives 0, while -1
// gives nothing. The range is tested before the cast, because converting a double that does not
// fit qint64 is undefined behaviour.
std::optional<qint64> readCommentNonNegativeInt(const QJsonValue& value) {
    if (value.isDouble()) {
        const double number = std::trunc(value.toDouble());
        // 2^63 is the first double past the int64 range.
        if (!std::isfinite(number) || number < 0 || number >= 9223372036854775808.0) {
            return std::nullopt;
        }
        return static_cast<qint64>(number);
    }
    if (value.isString()) {
        bool ok = false;
        const qint64 number = value.toString().toLongLong(&ok, 10);
        if (ok && number >= 0) {
            return number;
        }
    }
    return std::nullopt;
}

std::optional<qint64> readCommentPositiveInt(const QJsonValue& value) {
    const std::optional<qint64> number = readCommentNonNegativeInt(value);
    return number && *number >= 1 ? number : std::nullopt;
}

// Numbers and texts follow different rules: the number 2 is true, but the text "2" gives nothing,
// and so does "TRUE", because texts are matched exactly.
std::optional<bool> readCommentBoolLike(const QJsonValue& value) {
    if (value.isBool()) {
        return value.toBool();
    }
    if (value.isDouble()) {
        return value.toDouble() != 0;
    }
    if (value.isString()) {
        const QString text = value.toString();
        if (text == QLatin1String("true") || text == QLatin1String("1")) {
            return true;
        }
        if (text == QLatin1String("false") || text == QLatin1String("0")) {
            return false;
        }
    }
    return std::nullopt;
}

CommentItem readCommentItem(const QJsonObject& object, bool isTop) {
    const QJsonObject member = commentObjectOrEmpty(object.value(QStringLiteral("member")));
    const QJsonObject content = commentObjectOrEmpty(object.value(QStringLiteral("content")));

    CommentItem item;
    // Replies are read before the counts because their number is the last fallback for replyCount.
    // Entries that are no objects are skipped and do not add to it.
    const QJsonValue replies = object.value(QStringLiteral("replies"));
    if (!replies.isUndefined() && !replies.isNull()) {
        if (!replies.isArray()) {
            throw json::TypeError(QStringLiteral("\"replies\" is not a list."));
        }
        for (const QJsonValue& reply : replies.toArray()) {
            if (reply.isObject()) {
                item.replies.append(readCommentItem(reply.toObject(), false));
            }
        }
    }
    const auto intOr0 = [&object](const char* key) {
        return readCommentNonNegativeInt(object.value(QLatin1String(key))).value_or(0);
    };
    item.rpid = intOr0("rpid");
    item.oid = intOr0("oid");
    item.type = intOr0("type");
    item.root = intOr0("root");
    item.parent = intOr0("parent");
    // A readable "count" wins even when it is 0; "rcount" is tried only when "count" is missing or
    // unreadable. With neither and three replies read, the result is 3.
    std::optional<qint64> count = readCommentNonNegativeInt(object.value(QStringLiteral("count")));
    if (!count) {
        count = readCommentNonNegativeInt(object.value(QStringLiteral("rcount")));
    }
    item.replyCount = count.value_or(item.replies.size());
    item.likeCount = intOr0("like");
    item.action = intOr0("action");
    const qint64 seconds = intOr0("ctime");
    // Has to precede the multiplication below, which could otherwise overflow qint64.
    // 8,640,000,000,000 seconds still passes and one more throws; a missing time has become 0
    // above and so gives the epoch.
    if (static_cast<double>(seconds) > kMaxCommentSeconds || seconds > kMaxRepresentableSeconds) {
        throw json::TypeError(QStringLiteral("\"ctime\" is out of range."));
    }
    item.publishedAt = time::DateTime::fromMicrosecondsSinceEpoch(seconds * 1'000'000, false);
    item.message = commentText(content, QStringLiteral("message")).value_or(QString());
    item.memberName =
        commentText(member, QStringLiteral("uname")).value_or(QStringLiteral("未知用户"));
    item.memberAvatarUrl =
        normalizeHttpUrl(commentText(member, QStringLiteral("avatar")).value_or(QString()));
    item.isTop = isTop;
    item.isHidden = readCommentBoolLike(object.value(QStringLiteral("invisible"))).value_or(false);
    return item;
}

QString paginationText(const QString& offset) {
    json::Object pagination;
    pagination.insert(QStringLiteral("offset"), json::Value(offset));
    return QString::fromUtf8(json::writeCompact(json::Value(std::move(pagination))));
}

} // namespace varnette::app
