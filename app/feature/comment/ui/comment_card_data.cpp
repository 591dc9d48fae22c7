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

QVariantMap commentCardData(const CommentItem& item, CommentCardPlace place) {
    const bool inList = place == CommentCardPlace::list;
    const bool topBadge = (place == CommentCardPlace::pinned || inList) && item.isTop;
    const bool hiddenBadge = place != CommentCardPlace::sheetReply && item.isHidden;
    QVariantList previews;
    if (inList) {
        for (const CommentItem& reply : item.replies.mid(0, kShownPreviews)) {
            previews.append(
                QVariantMap{{QStringLiteral("name"), reply.memberName + QStringLiteral(": ")},
                            {QStringLiteral("text"), replyPreviewText(reply.message)}});
        }
    }
    const bool replyLink = inList && item.replyCount > 0;
    return {
        {QStringLiteral("rpid"), item.rpid},
        {QStringLiteral("name"), item.memberName},
        {QStringLiteral("avatarUrl"), item.memberAvatarUrl},
        {QStringLiteral("text"),
         item.message.isEmpty() ? QStringLiteral("该评论没有文本内容") : item.message},
        {QStringLiteral("time"), commentTimeText(item)},
        {QStringLiteral("likes"), QStringLiteral("点赞 ") + QString::number(item.likeCount)},
        {QStringLiteral("replies"), QStringLiteral("回复 ") + QString::number(item.replyCount)},
        {QStringLiteral("liked"), item.action == 1},
        {QStringLiteral("topBadge"), topBadge},
        {QStringLiteral("hiddenBadge"), hiddenBadge},
        {QStringLiteral("previews"), previews},
        {QStringLiteral("replyLink"),
         replyLink ? QStringLiteral("查看全部 %1 条回复").arg(item.replyCount) : QString()},
    };
}

} // namespace varnette::app
