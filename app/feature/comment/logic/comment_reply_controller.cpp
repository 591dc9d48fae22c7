/*
 * Reads the replies under one root comment and publishes them as CommentReplyState. loadInitial
 * and loadNextPage check and set their flag, then hand over to loadPage, which reads one numbered
 * page, clears both flags and either replaces or appends the items. Unlike the root list there is
 * no cursor: the next request is counted from the last page number received.
 */
#include "app/feature/comment/logic/comment_reply_controller.h"

#include "app/common/failure_text.h"
#include <exception>
#include <utility>

namespace varnette::app {

namespace {

// The root comment comes from the sheet's arguments, so it is in the state before the first read
// ends.
CommentReplyState initialReplyState(const CommentReplySheetArgs& args) {
    CommentReplyState state;
    state.target = args.target;
    state.rootItem = args.rootItem;
    return state;
}

} // namespace

CommentReplyController::CommentReplyController(const CommentReplySheetArgs& args,
                                               BiliCommentRepository& repository)
    : Controller(initialReplyState(args))
    , m_repository(repository) {}

QCoro::Task<void> CommentReplyController::loadInitial() {
    if (state().isLoading) {
        co_return;
    }
    CommentReplyState next = state();
    next.isLoading = true;
    next.errorMessage = std::nullopt;
    next.loadMoreErrorMessage = std::nullopt;
    setState(std::move(next));
    co_await loadPage(1, false);
}

QCoro::Task<void> CommentReplyController::loadNextPage() {
    // hasMore comes from the last page received, so the end of the list stops further requests
    // here.
    if (state().isLoading || state().isLoadingMore || !state().hasMore) {
        co_return;
    }
    CommentReplyState next = state();
    next.isLoadingMore = true;
    next.loadMoreErrorMessage = std::nullopt;
    setState(std::move(next));
    // currentPage moves only when a page arrives: after page 2 this asks for 3, and after a
    // failure for 3 again.
    co_await loadPage(state().currentPage + 1, true);
}

// append decides two things: whether the items extend or replace the list, and which of the two
// error fields a failure fills.
QCoro::Task<void> CommentReplyController::loadPage(qint64 page, bool append) {
    // Taken before the read, since the controller may be disposed while it waits; after that even
    // the logger may not be used.
    const auto alive = liveness();
    m_logger.d(QStringLiteral("_loadPage root=%1 page=%2 append=%3")
                   .arg(state().rootItem.rpid)
                   .arg(page)
                   .arg(append ? QStringLiteral("true") : QStringLiteral("false")));
    std::optional<CommentReplyPageResult> result;
    QString failure;
    try {
        result =
            co_await m_repository.fetchChildComments(state().target, page, state().rootItem.rpid);
    } catch (const std::exception& error) {
        if (alive) {
            m_logger.e(QStringLiteral("load child comments failed"), std::current_exception());
        }
        failure = screenFailureText(error);
    }
    if (!alive) {
        co_return;
    }
    CommentReplyState next = state();
    next.isLoading = false;
    next.isLoadingMore = false;
    if (!result) {
        // In both cases the items already in the state stay. A failed later page leaves
        // errorMessage alone, and a failed first page also clears the paging error.
        if (append) {
            next.loadMoreErrorMessage = failure;
        } else {
            next.errorMessage = failure;
            next.loadMoreErrorMessage = std::nullopt;
        }
        setState(std::move(next));
        co_return;
    }
    // The answer's root comment replaces the one the sheet was opened with, which may be older.
    next.rootItem = result->rootItem;
    if (append) {
        next.items.append(result->items);
    } else {
        next.items = result->items;
    }
    next.hasMore = result->hasMore;
    next.totalCount = result->totalCount;
    next.isReadOnly = result->isReadOnly;
    next.currentPage = result->page;
    next.errorMessage = std::nullopt;
    next.loadMoreErrorMessage = std::nullopt;
    setState(std::move(next));
}

} // namespace varnette::app
