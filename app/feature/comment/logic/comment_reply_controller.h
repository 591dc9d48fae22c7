#pragma once

#include "app/common/app_logger.h"
#include "app/feature/comment/data/bili_comment_repository.h"
#include "app/feature/comment/domain/comment_state.h"
#include "platform/state/controller.h"
#include "platform/state/provider_ref.h"

#include <memory>
#include <qcoro/qcorotask.h>

namespace varnette::app {

// The replies of one root comment for the reply sheet: page 1, then further pages by number,
// appended. No operation fails: every failure ends in the state.
class CommentReplyController : public state::Controller<CommentReplyState> {
    Q_OBJECT

public:
    CommentReplyController(const CommentReplySheetArgs& args, BiliCommentRepository& repository);

    QCoro::Task<void> loadInitial();
    QCoro::Task<void> loadNextPage();

private:
    QCoro::Task<void> loadPage(qint64 page, bool append);

    AppLogger m_logger{QStringLiteral("CommentReplyController")};
    BiliCommentRepository& m_repository;
};

// One controller per equal key, disposed when the sheet closes.
inline const state::ProviderFamily<CommentReplyController, CommentReplySheetArgs>
    commentReplyControllerProvider{"commentReplyControllerProvider",
                                   [](state::ProviderRef& ref, const CommentReplySheetArgs& args) {
                                       return std::make_unique<CommentReplyController>(
                                           args, ref.watch(biliCommentRepositoryProvider));
                                   },
                                   state::Lifetime::AutoDispose};

} // namespace varnette::app
