/*
 * Turns a snapshot of a list's paging into the texts and flags QML binds to, and a scroll close to
 * the end into a request for the next page, which the subclass carries out.
 */
#include "app/feature/comment/ui/comment_paging_bridge.h"

#include "app/common/set_and_notify.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace varnette::app {

CommentPagingBridge::CommentPagingBridge(QString loggerTag, QString shownAs, QString endText,
                                         double loadMoreDistance, QObject* parent)
    : ScreenBridge(std::move(loggerTag), std::move(shownAs), parent)
    , m_endText(std::move(endText))
    , m_loadMoreDistance(loadMoreDistance) {}

namespace {

// Loading is tested first, so a retry that still carries its old error shows as loading. An empty
// list that neither loads nor failed is "content".
QString sectionOf(const CommentPaging& paging) {
    if (paging.nothingToShow && paging.isLoading) {
        return QStringLiteral("loading");
    }
    if (paging.nothingToShow && paging.errorMessage) {
        return QStringLiteral("error");
    }
    return QStringLiteral("content");
}

} // namespace

void CommentPagingBridge::showPaging(const CommentPaging& paging) {
    using B = CommentPagingBridge;
    setAndNotify(this, m_section, sectionOf(paging), &B::sectionChanged);
    // A missing message becomes an empty string, so an error that has gone clears the property
    // too.
    setAndNotify(this, m_errorMessage, paging.errorMessage.value_or(QString()),
                 &B::errorMessageChanged);
    setAndNotify(this, m_loadMoreErrorMessage, paging.loadMoreErrorMessage.value_or(QString()),
                 &B::loadMoreErrorMessageChanged);
    setAndNotify(this, m_isLoadingMore, paging.isLoadingMore, &B::isLoadingMoreChanged);
    const QString footer = paging.listEmpty ? QString()
                           : paging.hasMore ? QStringLiteral("继续上滑加载更多")
                                            : m_endText;
    setAndNotify(this, m_footerText, footer, &B::footerTextChanged);
}

void CommentPagingBridge::scrolled(double remaining) {
    // The bound is inclusive: with a load distance of 220, 220 loads and 221 does not. Each call
    // in range asks again.
    if (!std::isnan(remaining) && std::max(0.0, remaining) <= m_loadMoreDistance) {
        loadNextPage();
    }
}

} // namespace varnette::app
