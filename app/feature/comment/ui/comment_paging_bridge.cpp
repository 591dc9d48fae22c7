#include "app/feature/comment/ui/comment_paging_bridge.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace varnette::app {

CommentPagingBridge::CommentPagingBridge(QString endText, double loadMoreDistance, QObject* parent)
    : QObject(parent)
    , m_endText(std::move(endText))
    , m_loadMoreDistance(loadMoreDistance) {}

QString CommentPagingBridge::section() const {
    const CommentPaging now = paging();
    if (now.nothingToShow && now.isLoading) {
        return QStringLiteral("loading");
    }
    if (now.nothingToShow && now.errorMessage) {
        return QStringLiteral("error");
    }
    return QStringLiteral("content");
}

QString CommentPagingBridge::footerText() const {
    const CommentPaging now = paging();
    if (now.listEmpty) {
        return {};
    }
    return now.hasMore ? QStringLiteral("继续上滑加载更多") : m_endText;
}

void CommentPagingBridge::scrolled(double remaining) {
    if (!std::isnan(remaining) && std::max(0.0, remaining) <= m_loadMoreDistance) {
        loadNextPage();
    }
}

} // namespace varnette::app
