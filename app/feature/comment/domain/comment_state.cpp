/*
 * Supplies the text forms of the comment page's and reply sheet's states, the choice of the next
 * sort order, and the hash of the reply list's key. The sort switch works in two steps:
 * offeredSorts settles which orders are on offer, and nextSortOf picks from that list. All of it
 * computes from its arguments or fields alone.
 */
#include "app/feature/comment/domain/comment_state.h"

namespace varnette::app {

namespace {

QString stateFlag(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString stateText(const std::optional<QString>& text) {
    return text.value_or(QStringLiteral("null"));
}

} // namespace

QString CommentState::toString() const {
    QStringList sorts;
    for (CommentSort each : supportedSorts) {
        sorts.append(app::toString(each));
    }
    // The lists appear only as counts, but the pinned comment is written in full with its replies.
    return QStringLiteral("CommentState(target: %1, sort: %2, items: %3 items, hotItems: %4 items, "
                          "supportedSorts: [%5], topItem: %6, isLoading: %7, isRefreshing: %8, "
                          "isLoadingMore: %9, ")
               .arg(target.toString(), app::toString(sort))
               .arg(items.size())
               .arg(hotItems.size())
               .arg(sorts.join(QStringLiteral(", ")),
                    topItem ? topItem->toString() : QStringLiteral("null"), stateFlag(isLoading),
                    stateFlag(isRefreshing), stateFlag(isLoadingMore)) +
           QStringLiteral("currentPage: %1, hasMore: %2, nextOffset: %3, sortTitle: %4, "
                          "isEnd: %5, hasFolded: %6, isFolded: %7, isReadOnly: %8, "
                          "noticeText: %9, ")
               .arg(currentPage)
               .arg(stateFlag(hasMore), stateText(nextOffset), stateText(sortTitle),
                    stateFlag(isEnd), stateFlag(hasFolded), stateFlag(isFolded),
                    stateFlag(isReadOnly), stateText(noticeText)) +
           QStringLiteral("errorMessage: %1, loadMoreErrorMessage: %2)")
               .arg(stateText(errorMessage), stateText(loadMoreErrorMessage));
}

// The result is never empty, and nextSortOf relies on that: QList's first() and last() must not be
// called on an empty list.
QList<CommentSort> offeredSorts(const QList<CommentSort>& supportedSorts) {
    return supportedSorts.isEmpty() ? QList<CommentSort>{CommentSort::time, CommentSort::like}
                                    : supportedSorts;
}

// Only the two ends of the list can be reached. With time, like and hybrid on offer, time leads to
// hybrid, and both like and hybrid lead back to time. A list of one order returns that order, and
// an order not on offer leads to the first.
CommentSort nextSortOf(CommentSort current, const QList<CommentSort>& supportedSorts) {
    const QList<CommentSort> offered = offeredSorts(supportedSorts);
    return current == offered.first() ? offered.last() : offered.first();
}

QString CommentReplySheetArgs::toString() const {
    return QStringLiteral("CommentReplySheetArgs(target: %1, rootItem: %2)")
        .arg(target.toString(), rootItem.toString());
}

// The target's hash seeds the root comment's, covering the same two members that equality
// compares. The whole comment counts, so a root comment whose likeCount has changed makes a
// different key.
size_t qHash(const CommentReplySheetArgs& args, size_t seed) {
    return qHash(args.rootItem, qHash(args.target, seed));
}

QString CommentReplyState::toString() const {
    return QStringLiteral("CommentReplyState(target: %1, rootItem: %2, items: %3 items, "
                          "isLoading: %4, isLoadingMore: %5, hasMore: %6, currentPage: %7, "
                          "totalCount: %8, isReadOnly: %9, ")
               .arg(target.toString(), rootItem.toString())
               .arg(items.size())
               .arg(stateFlag(isLoading), stateFlag(isLoadingMore), stateFlag(hasMore))
               .arg(currentPage)
               .arg(totalCount)
               .arg(stateFlag(isReadOnly)) +
           QStringLiteral("errorMessage: %1, loadMoreErrorMessage: %2)")
               .arg(stateText(errorMessage), stateText(loadMoreErrorMessage));
}

} // namespace varnette::app
