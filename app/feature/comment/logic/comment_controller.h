#pragma once

#include "app/common/app_logger.h"
#include "app/feature/comment/data/bili_comment_repository.h"
#include "app/feature/comment/domain/comment_state.h"
#include "platform/state/controller.h"
#include "platform/state/provider_ref.h"

#include <memory>
#include <qcoro/qcorotask.h>

namespace varnette::app {

// The root comments of one target: the first page with its hot and pinned comments, later
// pages appended by the site's cursor, refresh and the choice of order. No operation fails:
// every failure ends in the state.
//
// Each first-page read takes a generation; a next page asked for under an older one is
// dropped when it arrives, so a refresh (or an order change) is never extended with a page of
// the list it replaced. A first-page read that ends under another order than the state's
// (the order changed while it ran) refreshes once more, in the state's order.
class CommentController : public state::Controller<CommentState> {
    Q_OBJECT

public:
    CommentController(CommentTarget target, BiliCommentRepository& repository);

    QCoro::Task<void> loadInitial();
    QCoro::Task<void> refresh();
    QCoro::Task<void> loadNextPage();
    QCoro::Task<void> changeSort(CommentSort sort);

private:
    QCoro::Task<void> loadFirstPage(bool preserveExistingItems);

    AppLogger m_logger{QStringLiteral("CommentController")};
    BiliCommentRepository& m_repository;
    quint64 m_firstPageGeneration = 0;
};

// One controller per equal target, disposed when no screen follows it.
inline const state::ProviderFamily<CommentController, CommentTarget> commentControllerProvider{
    "commentControllerProvider",
    [](state::ProviderRef& ref, const CommentTarget& target) {
        return std::make_unique<CommentController>(target,
                                                   ref.watch(biliCommentRepositoryProvider));
    },
    state::Lifetime::AutoDispose};

} // namespace varnette::app
