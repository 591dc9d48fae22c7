/*
 * Reads a target's root comments through the repository and publishes each step as a whole new
 * CommentState. loadInitial and refresh set their flags, clear old errors and share loadFirstPage,
 * which replaces the list; loadNextPage appends to it, and changeSort stores the order and goes
 * through refresh. The flags in the state decide whether a call starts a read, and
 * m_firstPageGeneration tells a late answer that its list has been replaced. After each repository
 * read the code checks that the controller still lives before it touches a member.
 */
#include "app/feature/comment/logic/comment_controller.h"

#include "app/common/failure_text.h"
#include "platform/async/spawn.h"

#include <exception>
#include <utility>

namespace varnette::app {

namespace {

// The arg() overload that fills several places at once takes strings only, so flags become text
// first.
QString commentFlag(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// A further page exists only when the site says so and gave the cursor to ask for it:
// without one the next request would ask for the first page again.
bool pageHasMore(const CommentPageResult& page) {
    // With isEnd false and no cursor this is false, and so it is with isEnd true and a cursor.
    return !page.isEnd && page.nextOffset.has_value();
}

// What a page says of the whole list, the same for the first page and every later one.
void takeCommentPageFacts(CommentState& next, const CommentPageResult& page) {
    // items and topItem are left to the callers: a first page replaces both, a later one appends
    // its items and may keep the old pin. Hot items are replaced, not merged.
    next.hotItems = page.hotItems;
    next.supportedSorts = page.supportedSorts;
    next.currentPage = page.page;
    next.hasMore = pageHasMore(page);
    next.nextOffset = page.nextOffset;
    next.sortTitle = page.sortTitle;
    next.isEnd = page.isEnd;
    next.hasFolded = page.hasFolded;
    next.isFolded = page.isFolded;
    next.isReadOnly = page.isReadOnly;
    next.noticeText = page.noticeText;
}

CommentState initialCommentState(CommentTarget target) {
    CommentState state;
    state.target = std::move(target);
    return state;
}

} // namespace

// Constructing reads nothing; the list stays in its starting state until loadInitial or refresh is
// called. The repository is held by reference and must outlive the controller.
CommentController::CommentController(CommentTarget target, BiliCommentRepository& repository)
    : Controller(initialCommentState(target))
    , m_repository(repository) {
    m_logger.d(QStringLiteral("build target oid=%1 type=%2").arg(target.oid).arg(target.type));
}

// Only a running initial load stops this one. A running refresh does not: its flag is cleared
// below, and the new generation makes its answer stale.
QCoro::Task<void> CommentController::loadInitial() {
    m_logger.d(QStringLiteral("loadInitial start oid=%1 sort=%2 isLoading=%3")
                   .arg(state().target.oid)
                   .arg(toString(state().sort), commentFlag(state().isLoading)));
    if (state().isLoading) {
        m_logger.d(QStringLiteral("loadInitial skipped: already loading"));
        co_return;
    }
    CommentState next = state();
    next.isLoading = true;
    next.isRefreshing = false;
    next.isLoadingMore = false;
    next.errorMessage = std::nullopt;
    next.loadMoreErrorMessage = std::nullopt;
    setState(std::move(next));
    // With false, a failure empties the list instead of keeping what was there.
    co_await loadFirstPage(false);
}

QCoro::Task<void> CommentController::refresh() {
    m_logger.d(QStringLiteral("refresh start oid=%1 sort=%2 isLoading=%3 isRefreshing=%4")
                   .arg(state().target.oid)
                   .arg(toString(state().sort), commentFlag(state().isLoading),
                        commentFlag(state().isRefreshing)));
    if (state().isLoading || state().isRefreshing) {
        m_logger.d(QStringLiteral("refresh skipped"));
        co_return;
    }
    CommentState next = state();
    next.isRefreshing = true;
    // A next page still in flight will be dropped by its generation, and that path leaves the flag
    // alone, so it has to be cleared here.
    next.isLoadingMore = false;
    next.errorMessage = std::nullopt;
    next.loadMoreErrorMessage = std::nullopt;
    setState(std::move(next));
    co_await loadFirstPage(true);
}

// The caller has already set isLoading or isRefreshing; both are cleared here when the read ends,
// unless a newer first-page read has taken over.
QCoro::Task<void> CommentController::loadFirstPage(bool preserveExistingItems) {
    // Taken before the first suspension: the controller may be disposed while the read runs, and
    // then no member may be used.
    const auto alive = liveness();
    // If a refresh takes generation 5 and loadInitial takes 6 before it ends, the refresh finds 5
    // != 6 and leaves the state to the later read.
    const quint64 generation = ++m_firstPageGeneration;
    const CommentSort sort = state().sort;
    m_logger.d(QStringLiteral("_loadPage start oid=%1 page=1 sort=%2 resetItems=true "
                              "preserveExistingItems=%3")
                   .arg(state().target.oid)
                   .arg(toString(sort), commentFlag(preserveExistingItems)));
    std::optional<CommentPageResult> page;
    QString failure;
    try {
        page = co_await m_repository.fetchRootComments(state().target, sort, 1, std::nullopt, true);
    } catch (const std::exception& error) {
        if (alive) {
            m_logger.e(QStringLiteral("_loadPage failed page=1 sort=%1").arg(toString(sort)),
                       std::current_exception());
        }
        // The text is kept because the exception ends with this handler, while the state is
        // written further down, on one path for success and failure.
        failure = screenFailureText(error);
    }
    if (!alive) {
        co_return;
    }
    if (generation == m_firstPageGeneration) {
        // The state is read afresh, not saved from before the read, so that a sort chosen
        // meanwhile is not overwritten with the old one.
        CommentState next = state();
        next.isLoading = false;
        next.isRefreshing = false;
        next.isLoadingMore = false;
        next.loadMoreErrorMessage = std::nullopt;
        if (page) {
            takeCommentPageFacts(next, *page);
            next.items = page->items;
            next.topItem = page->topItem;
            next.errorMessage = std::nullopt;
        } else {
            next.errorMessage = failure;
            // A failed refresh keeps the old comments with their page number and cursor, so paging
            // can go on from them. A failed initial load drops them all, and hasMore = false then
            // makes loadNextPage refuse.
            if (!preserveExistingItems) {
                next.items.clear();
                next.hotItems.clear();
                next.topItem = std::nullopt;
                next.currentPage = 0;
                next.hasMore = false;
                next.nextOffset = std::nullopt;
            }
        }
        setState(std::move(next));
        if (page) {
            m_logger.d(
                QStringLiteral("_loadPage success page=%1 items=%2 hots=%3 top=%4 "
                               "hasMore=%5 totalStateItems=%6")
                    .arg(page->page)
                    .arg(page->items.size())
                    .arg(page->hotItems.size())
                    .arg(commentFlag(page->topItem.has_value()), commentFlag(state().hasMore))
                    .arg(state().items.size()));
        }
    }
    // The order changed while this read ran: the comments shown are of the old one.
    if (state().sort != sort) {
        // This must follow the setState above: refresh refuses while isLoading or isRefreshing is
        // set. It is also what serves a changeSort whose own refresh was refused during this read.
        co_await refresh();
    }
}

QCoro::Task<void> CommentController::loadNextPage() {
    const CommentState& current = state();
    m_logger.d(QStringLiteral("loadNextPage start oid=%1 sort=%2 currentPage=%3 hasMore=%4 "
                              "isLoading=%5 isRefreshing=%6 isLoadingMore=%7")
                   .arg(current.target.oid)
                   .arg(toString(current.sort))
                   .arg(current.currentPage)
                   .arg(commentFlag(current.hasMore), commentFlag(current.isLoading),
                        commentFlag(current.isRefreshing), commentFlag(current.isLoadingMore)));
    // A next page needs a settled list: during a first-page read the cursor is about to be
    // replaced, and a second request with the same cursor would append the same comments twice.
    if (current.isLoading || current.isRefreshing || current.isLoadingMore || !current.hasMore) {
        m_logger.d(QStringLiteral("loadNextPage skipped"));
        co_return;
    }
    const auto alive = liveness();
    // Copied, not raised: a next page extends the current list and does not start a new one.
    const quint64 generation = m_firstPageGeneration;
    const qint64 requestedPage = current.currentPage + 1;
    CommentState loading = current;
    loading.isLoadingMore = true;
    loading.loadMoreErrorMessage = std::nullopt;
    setState(std::move(loading));

    std::optional<CommentPageResult> page;
    QString failure;
    try {
        // Page number and cursor belong together: after page 3 this asks for page 4 with the
        // cursor that page 3 gave.
        page = co_await m_repository.fetchRootComments(state().target, state().sort, requestedPage,
                                                       state().nextOffset, false);
    } catch (const std::exception& error) {
        if (alive) {
            m_logger.e(QStringLiteral("loadNextPage failed"), std::current_exception());
        }
        failure = screenFailureText(error);
    }
    if (!alive) {
        co_return;
    }
    if (generation != m_firstPageGeneration) {
        m_logger.d(QStringLiteral("loadNextPage dropped: the list was read again meanwhile"));
        // isLoadingMore stays as it is: the newer read has already cleared it, and by now it may
        // stand for another next-page request.
        co_return;
    }
    CommentState next = state();
    next.isLoadingMore = false;
    if (!page) {
        // Items, page number, cursor and hasMore stay untouched, so calling loadNextPage again
        // asks for the same page.
        next.loadMoreErrorMessage = failure;
        setState(std::move(next));
        co_return;
    }
    takeCommentPageFacts(next, *page);
    next.items.append(page->items);
    // A later page without a pinned comment leaves the one already shown.
    if (page->topItem) {
        next.topItem = page->topItem;
    }
    next.loadMoreErrorMessage = std::nullopt;
    setState(std::move(next));
    m_logger.d(QStringLiteral("loadNextPage success requestedPage=%1 receivedPage=%2 "
                              "addedItems=%3 totalItems=%4 hots=%5 top=%6 hasMore=%7")
                   .arg(requestedPage)
                   .arg(page->page)
                   .arg(page->items.size())
                   .arg(state().items.size())
                   .arg(state().hotItems.size())
                   .arg(commentFlag(state().topItem.has_value()), commentFlag(state().hasMore)));
}

QCoro::Task<void> CommentController::changeSort(CommentSort sort) {
    m_logger.d(
        QStringLiteral("changeSort from=%1 to=%2").arg(toString(state().sort), toString(sort)));
    if (sort == state().sort) {
        m_logger.d(QStringLiteral("changeSort skipped: same sort"));
        co_return;
    }
    CommentState next = state();
    next.sort = sort;
    // The order must be in the state before refresh, because loadFirstPage takes it from there. If
    // refresh is refused, the order still stays and the running read picks it up at its end.
    setState(std::move(next));
    co_await refresh();
}

} // namespace varnette::app
