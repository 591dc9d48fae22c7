#pragma once

#include "app/common/app_logger.h"
#include "app/core/bili/bili_api_client.h"
#include "app/core/bili/bili_session_controller.h"
#include "app/feature/comment/domain/comment_page_result.h"
#include "app/feature/comment/domain/comment_target.h"
#include "platform/state/liveness.h"
#include "platform/state/provider_ref.h"

#include <QJsonObject>
#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace varnette::app {

// The comments of a video from the site's web interface: root comments by cursor with the
// page's hot and pinned comments, and the replies of one root comment by page number. Keeps
// nothing between calls; calls may overlap. A call whose repository goes with its screen while
// the request runs ends with state::OwnerGoneError.
class BiliCommentRepository {
public:
    static constexpr int kReplyPageSize = 20;

    BiliCommentRepository(BiliApiClient& api, const BiliSessionController& sessions);
    BiliCommentRepository(const BiliCommentRepository&) = delete;
    BiliCommentRepository& operator=(const BiliCommentRepository&) = delete;

    // Signed when the session is ready. `page` goes to the log only: the cursor positions
    // the request. Fails with the API client's failures, BiliCommentException for a "data"
    // that is no object, or json::TypeError for a part of the wrong kind; a comment that
    // cannot be read is logged and left out.
    QCoro::Task<CommentPageResult> fetchRootComments(CommentTarget target, CommentSort sort,
                                                     qint64 page, std::optional<QString> nextOffset,
                                                     bool includeHot);
    // Never signed. A root comment that cannot be read fails the call.
    QCoro::Task<CommentReplyPageResult> fetchChildComments(CommentTarget target, qint64 page,
                                                           qint64 rootRpid);

    CommentPageResult _readRootPage(const QJsonObject& response, bool includeHot) const;
    CommentReplyPageResult _readReplyPage(const QJsonObject& response, qint64 requestedPage) const;

private:
    QList<CommentItem> readList(const QJsonValue& value, const QString& label) const;

    AppLogger m_logger{QStringLiteral("BiliCommentRepository")};
    BiliApiClient& m_api;
    const BiliSessionController& m_sessions;
    state::Liveness m_liveness;
};

inline const state::Provider<BiliCommentRepository> biliCommentRepositoryProvider{
    "biliCommentRepositoryProvider",
    [](state::ProviderRef& ref) {
        return std::make_unique<BiliCommentRepository>(ref.read(biliApiClientProvider),
                                                       ref.read(biliSessionControllerProvider));
    },
    state::Lifetime::AutoDispose};

} // namespace varnette::app
