/*
 * Turns a CommentItem into the finished texts and flags of a card, so that QML has nothing to
 * decide. The place passed in selects badges, previews and the reply link; the other fields are
 * filled the same way everywhere.
 */
#include "app/feature/comment/ui/comment_card_data.h"

#include <QDateTime>
#include <QVariantList>

namespace varnette::app {

namespace {

constexpr qsizetype kPreviewLength = 20;
constexpr qsizetype kShownPreviews = 2;

} // namespace

QString replyPreviewText(const QString& message) {
    if (message.size() <= kPreviewLength) {
        return message;
    }
    qsizetype cut = kPreviewLength;
    // Both indexes are valid, as the message is longer than 20 units here. If units 19 and 20,
    // counted from 0, form one pair, the cut becomes 19 and the whole pair is left out.
    if (message.at(cut - 1).isHighSurrogate() && message.at(cut).isLowSurrogate()) {
        --cut;
    }
    return message.left(cut) + QStringLiteral("...");
}

QString commentTimeText(const CommentItem& item) {
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(
        item.publishedAt.microsecondsSinceEpoch() / 1000, Qt::LocalTime);
    return local.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

CommentCard commentCardData(const CommentItem& item, CommentCardPlace place) {
    const bool inList = place == CommentCardPlace::list;
    const bool topBadge = (place == CommentCardPlace::pinned || inList) && item.isTop;
    const bool hiddenBadge = place != CommentCardPlace::sheetReply && item.isHidden;
    QVariantList previews;
    if (inList) {
        // mid() gives fewer when the comment holds fewer than two replies.
        for (const CommentItem& reply : item.replies.mid(0, kShownPreviews)) {
            previews.append(QVariant::fromValue(
                CommentReplyPreview{.name = reply.memberName + QStringLiteral(": "),
                                    .text = replyPreviewText(reply.message)}));
        }
    }
    // This goes by the count, not by the replies held, so a comment with count 5 and no replies at
    // hand has a link but no previews.
    const bool replyLink = inList && item.replyCount > 0;
    return {
        .rpid = item.rpid,
        .name = item.memberName,
        .avatarUrl = item.memberAvatarUrl,
        .text = item.message.isEmpty() ? QStringLiteral("该评论没有文本内容") : item.message,
        .time = commentTimeText(item),
        .likes = QStringLiteral("点赞 ") + QString::number(item.likeCount),
        .replies = QStringLiteral("回复 ") + QString::number(item.replyCount),
        .liked = item.action == 1,
        .topBadge = topBadge,
        .hiddenBadge = hiddenBadge,
        .previews = previews,
        .replyLink =
            replyLink ? QStringLiteral("查看全部 %1 条回复").arg(item.replyCount) : QString(),
    };
}

} // namespace varnette::app
