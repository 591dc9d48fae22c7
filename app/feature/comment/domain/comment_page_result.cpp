/*
 * Writes the two page results as one-line text, with their comments in full, including nested
 * replies. Both toString methods build on the same small helpers for lists and flags, so the two
 * formats stay alike; nothing here changes a result.
 */
#include "app/feature/comment/domain/comment_page_result.h"

#include <QStringList>

namespace varnette::app {

namespace {

// Recursion happens inside CommentItem::toString, so the text grows with every embedded reply. An
// empty list gives "[]".
QString commentListText(const QList<CommentItem>& items) {
    QStringList texts;
    for (const CommentItem& item : items) {
        texts.append(item.toString());
    }
    return QLatin1Char('[') + texts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString commentFlagText(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Present text is written without quotes, so an absent value and the text "null" look the same,
// while an empty text leaves nothing after the colon.
QString optionalCommentText(const std::optional<QString>& text) {
    return text.value_or(QStringLiteral("null"));
}

} // namespace

QString CommentPageResult::toString() const {
    QStringList sorts;
    for (CommentSort sort : supportedSorts) {
        // The qualification is needed: inside this member function the plain name finds
        // CommentPageResult::toString, which takes no argument and hides the free function.
        sorts.append(app::toString(sort));
    }
    return QStringLiteral("CommentPageResult(items: %1, hotItems: %2, topItem: %3, page: %4, "
                          "pageSize: %5, totalCount: %6, hasMore: %7, nextOffset: %8, ")
               .arg(commentListText(items), commentListText(hotItems),
                    topItem ? topItem->toString() : QStringLiteral("null"))
               .arg(page)
               .arg(pageSize)
               .arg(totalCount)
               .arg(commentFlagText(hasMore), optionalCommentText(nextOffset)) +
           QStringLiteral("supportedSorts: [%1], sortTitle: %2, isEnd: %3, hasFolded: %4, "
                          "isFolded: %5, isReadOnly: %6, noticeText: %7)")
               .arg(sorts.join(QStringLiteral(", ")), optionalCommentText(sortTitle),
                    commentFlagText(isEnd), commentFlagText(hasFolded), commentFlagText(isFolded),
                    commentFlagText(isReadOnly), optionalCommentText(noticeText));
}

QString CommentReplyPageResult::toString() const {
    return QStringLiteral("CommentReplyPageResult(rootItem: %1, items: %2, page: %3, "
                          "pageSize: %4, totalCount: %5, hasMore: %6, isReadOnly: %7)")
        .arg(rootItem.toString(), commentListText(items))
        .arg(page)
        .arg(pageSize)
        .arg(totalCount)
        .arg(commentFlagText(hasMore), commentFlagText(isReadOnly));
}

} // namespace varnette::app
