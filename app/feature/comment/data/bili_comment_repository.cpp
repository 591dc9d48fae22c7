/*
 * Fetches pages of root comments and of the replies under one root, and maps the JSON into result
 * values. Each fetch method sends the request, checks that the repository still exists, and hands
 * the response to its own reader. The readers are strict about the outer frame and lenient inside
 * it: without a `data` object the call fails, while a missing flag or count gets a default. A list
 * entry that cannot be mapped is logged and left out, so it does not cost the user the page.
 */
#include "app/feature/comment/data/bili_comment_repository.h"

#include "app/feature/comment/data/bili_comment_exception.h"
#include "app/feature/comment/data/comment_readers.h"
#include "platform/json/json_errors.h"
#include "platform/state/owner_gone.h"

#include <QJsonArray>
#include <QStringList>
#include <exception>

namespace varnette::app {

namespace {

QString commentLogFlag(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString commentLogText(const std::optional<QString>& text) {
    return text.value_or(QStringLiteral("null"));
}

// For parts a page can do without: a missing or wrongly typed part becomes an empty object, and
// the fields read from it fall to their defaults.
QJsonObject commentPartOrEmpty(const QJsonValue& value) {
    return value.isObject() ? value.toObject() : QJsonObject();
}

// The one part both kinds of page need. Its absence fails the call instead of passing for an empty
// page.
QJsonObject commentData(const QJsonObject& response) {
    const QJsonValue data = response.value(QStringLiteral("data"));
    if (!data.isObject()) {
        throw BiliCommentException();
    }
    return data.toObject();
}

// A text part, absent when missing or null; any other kind fails the call.
std::optional<QString> commentPartText(const QJsonObject& object, const QString& key) {
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull()) {
        return std::nullopt;
    }
    if (!value.isString()) {
        throw json::TypeError(QStringLiteral("\"%1\" is not a text.").arg(key));
    }
    return value.toString();
}

// A list part, empty when missing or null; any other kind fails the call.
QJsonArray commentPartList(const QJsonObject& object, const QString& key) {
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull()) {
        return {};
    }
    if (!value.isArray()) {
        throw json::TypeError(QStringLiteral("\"%1\" is not a list.").arg(key));
    }
    return value.toArray();
}

// Counts only the entries that readList would try to map, so other kinds do not inflate the
// numbers.
qsizetype objectCount(const QJsonArray& list) {
    qsizetype count = 0;
    for (const QJsonValue& value : list) {
        count += value.isObject() ? 1 : 0;
    }
    return count;
}

// Keeps the order of the reply and drops unknown and repeated modes: 3, 2, 3, 9 gives like, then
// time. An unreadable mode matches none of the numbers and is dropped too.
QList<CommentSort> readSupportedSorts(const QJsonArray& modes) {
    QList<CommentSort> sorts;
    for (const QJsonValue& value : modes) {
        const std::optional<qint64> mode = readCommentNonNegativeInt(value);
        std::optional<CommentSort> sort;
        if (mode == 1) {
            sort = CommentSort::hybrid;
        } else if (mode == 2) {
            sort = CommentSort::time;
        } else if (mode == 3) {
            sort = CommentSort::like;
        }
        if (sort && !sorts.contains(*sort)) {
            sorts.append(*sort);
        }
    }
    return sorts;
}

// For log lines only. Seventeen significant digits print an id of up to 17 digits without an
// exponent. A value that is neither number nor text is logged as "null".
QString rawText(const QJsonValue& value) {
    if (value.isDouble()) {
        return QString::number(value.toDouble(), 'g', 17);
    }
    if (value.isString()) {
        return value.toString();
    }
    return QStringLiteral("null");
}

} // namespace

BiliCommentRepository::BiliCommentRepository(BiliApiClient& api,
                                             const BiliSessionController& sessions)
    : m_api(api)
    , m_sessions(sessions) {}

QCoro::Task<CommentPageResult>
BiliCommentRepository::fetchRootComments(CommentTarget target, CommentSort sort, qint64 page,
                                         std::optional<QString> nextOffset, bool includeHot) {
    // A reference into the session controller's state, used only before the request is awaited.
    // The request is signed only when that session is ready.
    const std::optional<BiliSession>& session = m_sessions.state();
    const bool signWithWbi = session && session->isReady();
    m_logger.d(QStringLiteral("fetchRootComments start oid=%1 type=%2 sort=%3 page=%4 "
                              "nextOffset=%5 includeHot=%6 shouldSignWithWbi=%7")
                   .arg(target.oid)
                   .arg(target.type)
                   .arg(toString(sort))
                   .arg(page)
                   .arg(commentLogText(nextOffset), commentLogFlag(includeHot),
                        commentLogFlag(signWithWbi)));
    BiliQuery query{{QStringLiteral("type"), target.type},
                    {QStringLiteral("oid"), target.oid},
                    {QStringLiteral("mode"), modeOf(sort)},
                    {QStringLiteral("plat"), 1},
                    {QStringLiteral("web_location"), 1315875}};
    std::optional<QString> pagination;
    // Position is set by the offset from the previous result, not by `page`, which only goes to
    // the log. A missing or empty offset sends no pagination and so asks for the start.
    if (nextOffset && !nextOffset->isEmpty()) {
        pagination = paginationText(*nextOffset);
        query.append({QStringLiteral("pagination_str"), *pagination});
    }
    m_logger.d(QStringLiteral("fetchMainComments request mode=%1 pagination=%2 requiresWbi=%3")
                   .arg(modeOf(sort))
                   .arg(commentLogText(pagination), commentLogFlag(signWithWbi)));
    const BiliRequestOptions options;
    // Taken before the wait, while this object surely exists. If it is gone when the reply
    // arrives, throwIfGone ends the coroutine before the reader touches the logger.
    const auto alive = m_liveness.token();
    const QJsonObject response =
        co_await m_api.getJson(QStringLiteral("/x/v2/reply/wbi/main"), query, options, signWithWbi);
    state::throwIfGone(alive);
    co_return _readRootPage(response, includeHot);
}

// Maps each entry by itself, so one malformed comment loses only its own place. The label and
// index in the log say which list and position it came from.
QList<CommentItem> BiliCommentRepository::readList(const QJsonValue& value,
                                                   const QString& label) const {
    QList<CommentItem> items;
    const QJsonArray list = value.toArray();
    for (qsizetype index = 0; index < list.size(); ++index) {
        // Entries that are not objects are skipped without a log line.
        if (!list.at(index).isObject()) {
            continue;
        }
        const QJsonObject object = list.at(index).toObject();
        try {
            items.append(readCommentItem(object, false));
        } catch (const std::exception&) {
            // Logs the ids and the key names but not the values, so the comment's text stays out
            // of this message.
            m_logger.e(QStringLiteral("map %1[%2] failed rpid=%3 oid=%4 keys=[%5]")
                           .arg(label)
                           .arg(index)
                           .arg(rawText(object.value(QStringLiteral("rpid"))),
                                rawText(object.value(QStringLiteral("oid"))),
                                object.keys().join(QStringLiteral(", "))),
                       std::current_exception());
        }
    }
    return items;
}

// Reads the frame first and maps the comments last. A list or text part of the wrong kind throws
// out of this method, whereas a bad single comment does not.
CommentPageResult BiliCommentRepository::_readRootPage(const QJsonObject& response,
                                                       bool includeHot) const {
    const QJsonObject data = commentData(response);
    const QJsonObject cursor = commentPartOrEmpty(data.value(QStringLiteral("cursor")));
    const QJsonObject config = commentPartOrEmpty(data.value(QStringLiteral("config")));
    const QJsonObject folder = commentPartOrEmpty(data.value(QStringLiteral("folder")));
    const QJsonObject top = commentPartOrEmpty(data.value(QStringLiteral("top")));
    const QJsonValue noticeValue = data.value(QStringLiteral("notice"));
    const QJsonArray replies = commentPartList(data, QStringLiteral("replies"));
    // When the hot comments are not wanted their part is not even looked at, so a malformed one
    // cannot fail the call.
    const QJsonArray hots =
        includeHot ? commentPartList(data, QStringLiteral("hots")) : QJsonArray();
    const QJsonObject pagination =
        commentPartOrEmpty(cursor.value(QStringLiteral("pagination_reply")));

    CommentPageResult page;
    page.nextOffset = commentPartText(pagination, QStringLiteral("next_offset"));
    // An empty offset means the same as none, matching how fetchRootComments treats it when it
    // builds the request.
    if (page.nextOffset && page.nextOffset->isEmpty()) {
        page.nextOffset = std::nullopt;
    }
    // A missing or unreadable flag counts as "not the end", so `hasMore` is then true.
    page.isEnd = readCommentBoolLike(cursor.value(QStringLiteral("is_end"))).value_or(false);
    page.hasMore = !page.isEnd;
    // Without a usable total, the number of comment objects in this reply stands in: 20 entries
    // and no `all_count` give 20.
    page.totalCount = readCommentNonNegativeInt(cursor.value(QStringLiteral("all_count")))
                          .value_or(objectCount(replies));
    page.page = readCommentPositiveInt(cursor.value(QStringLiteral("next"))).value_or(1);
    page.sortTitle = commentPartText(cursor, QStringLiteral("name"));
    page.supportedSorts =
        readSupportedSorts(commentPartList(cursor, QStringLiteral("support_mode")));
    page.hasFolded =
        readCommentBoolLike(folder.value(QStringLiteral("has_folded"))).value_or(false);
    page.isFolded = readCommentBoolLike(folder.value(QStringLiteral("is_folded"))).value_or(false);
    page.isReadOnly =
        readCommentBoolLike(config.value(QStringLiteral("read_only"))).value_or(false);
    if (noticeValue.isObject()) {
        const std::optional<QString> notice =
            commentPartText(noticeValue.toObject(), QStringLiteral("content"));
        // A notice of spaces alone leaves `noticeText` unset, so no blank notice is passed on.
        if (notice && !notice->trimmed().isEmpty()) {
            page.noticeText = notice->trimmed();
        }
    }
    // Logged before the mapping. Comparing these raw counts with the mapped counts logged at the
    // end shows how many entries were lost.
    m_logger.d(
        QStringLiteral("fetchMainComments response allCount=%1 isEnd=%2 rawReplies=%3 "
                       "rawHots=%4 nextOffset=%5 hasTopUpper=%6 hasTopAdmin=%7")
            .arg(rawText(cursor.value(QStringLiteral("all_count"))), commentLogFlag(page.isEnd))
            .arg(objectCount(replies))
            .arg(objectCount(hots))
            .arg(commentLogText(page.nextOffset),
                 commentLogFlag(top.value(QStringLiteral("upper")).isObject()),
                 commentLogFlag(top.value(QStringLiteral("admin")).isObject())));

    page.items = readList(replies, QStringLiteral("main.replies"));
    page.hotItems = readList(hots, QStringLiteral("main.hots"));
    // The number of comments actually mapped, not the number asked for: 20 objects of which one
    // fails give 19.
    page.pageSize = page.items.size();
    // The order is the priority: the first place that holds an object supplies the top comment.
    for (const char* place : {"upper", "admin", "vote"}) {
        const QJsonValue candidate = top.value(QLatin1String(place));
        if (!candidate.isObject()) {
            continue;
        }
        try {
            page.topItem = readCommentItem(candidate.toObject(), true);
        } catch (const std::exception&) {
            m_logger.e(QStringLiteral("map main top comment failed"), std::current_exception());
        }
        // Ends the search even when the mapping failed, so the top comment then stays unset and
        // the later places are not tried.
        break;
    }
    m_logger.d(QStringLiteral("fetchMainComments mapped items=%1 hots=%2 top=%3 sortTitle=%4")
                   .arg(page.items.size())
                   .arg(page.hotItems.size())
                   .arg(commentLogFlag(page.topItem.has_value()), commentLogText(page.sortTitle)));
    return page;
}

QCoro::Task<CommentReplyPageResult>
BiliCommentRepository::fetchChildComments(CommentTarget target, qint64 page, qint64 rootRpid) {
    m_logger.d(QStringLiteral("fetchChildComments start oid=%1 type=%2 rootRpid=%3 page=%4 "
                              "pageSize=%5")
                   .arg(target.oid)
                   .arg(target.type)
                   .arg(rootRpid)
                   .arg(page)
                   .arg(kReplyPageSize));
    // Replies are paged by number and size, unlike root comments, which follow an offset. This
    // request is sent unsigned whatever the session.
    const BiliQuery query{{QStringLiteral("type"), target.type},
                          {QStringLiteral("oid"), target.oid},
                          {QStringLiteral("root"), rootRpid},
                          {QStringLiteral("pn"), page},
                          {QStringLiteral("ps"), kReplyPageSize}};
    const BiliRequestOptions options;
    const auto alive = m_liveness.token();
    const QJsonObject response =
        co_await m_api.getJson(QStringLiteral("/x/v2/reply/reply"), query, options, false);
    state::throwIfGone(alive);
    co_return _readReplyPage(response, page);
}

CommentReplyPageResult BiliCommentRepository::_readReplyPage(const QJsonObject& response,
                                                             qint64 requestedPage) const {
    const QJsonObject data = commentData(response);
    const QJsonObject pageInfo = commentPartOrEmpty(data.value(QStringLiteral("page")));
    const QJsonObject config = commentPartOrEmpty(data.value(QStringLiteral("config")));
    const QJsonArray replies = commentPartList(data, QStringLiteral("replies"));
    const QJsonValue root = data.value(QStringLiteral("root"));
    // A reply page is shown under its root comment, so a response without one fails as a whole.
    if (!root.isObject()) {
        throw BiliCommentException();
    }
    CommentReplyPageResult page;
    // Not guarded like the replies: an error while mapping the root leaves this method and fails
    // the call.
    page.rootItem = readCommentItem(root.toObject(), true);
    page.items = readList(replies, QStringLiteral("child.replies"));
    // When the response does not name its page, the requested number is used.
    page.page =
        readCommentPositiveInt(pageInfo.value(QStringLiteral("num"))).value_or(requestedPage);
    // Used as a divisor below, so it must not be zero; an absent or refused size falls back to the
    // size that was requested.
    page.pageSize =
        readCommentPositiveInt(pageInfo.value(QStringLiteral("size"))).value_or(kReplyPageSize);
    page.totalCount = readCommentNonNegativeInt(pageInfo.value(QStringLiteral("count")))
                          .value_or(page.items.size());
    // page × size < count, compared without the product, which may not fit 64 bits.
    const qint64 pagesNeeded =
        page.totalCount / page.pageSize + (page.totalCount % page.pageSize != 0 ? 1 : 0);
    // With 45 replies and a size of 20, 45 / 20 is 2 with 5 left over, so 3 pages are needed: page
    // 2 has more, page 3 has not. With 40 replies page 2 is the last, and with none `hasMore` is
    // false.
    page.hasMore = page.page < pagesNeeded;
    page.isReadOnly =
        readCommentBoolLike(config.value(QStringLiteral("read_only"))).value_or(false);
    m_logger.d(QStringLiteral("fetchChildComments mapped items=%1 page=%2 totalCount=%3 hasMore=%4")
                   .arg(page.items.size())
                   .arg(page.page)
                   .arg(page.totalCount)
                   .arg(commentLogFlag(page.hasMore)));
    return page;
}

} // namespace varnette::app
