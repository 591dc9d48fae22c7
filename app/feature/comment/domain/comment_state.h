#pragma once

#include "app/feature/comment/domain/comment_item.h"
#include "app/feature/comment/domain/comment_target.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace varnette::app {

// The root comments of one target as the comment page shows them.
struct CommentState {
    CommentTarget target;
    CommentSort sort = CommentSort::time;
    QList<CommentItem> items;
    QList<CommentItem> hotItems;
    QList<CommentSort> supportedSorts;
    std::optional<CommentItem> topItem{};
    bool isLoading = false;
    bool isRefreshing = false;
    bool isLoadingMore = false;
    qint64 currentPage = 0;
    bool hasMore = false;
    std::optional<QString> nextOffset{};
    std::optional<QString> sortTitle{};
    bool isEnd = false;
    bool hasFolded = false;
    bool isFolded = false;
    bool isReadOnly = false;
    std::optional<QString> noticeText{};
    std::optional<QString> errorMessage{};
    std::optional<QString> loadMoreErrorMessage{};

    // "CommentState(target: …, sort: …, …)"; the lists by their sizes.
    QString toString() const;

    friend bool operator==(const CommentState&, const CommentState&) = default;
};

// The orders the sort switch offers: the site's, or time and like when it offers none.
QList<CommentSort> offeredSorts(const QList<CommentSort>& supportedSorts);
// What a tap on the switch asks for: the last offered order from the first, else the first.
CommentSort nextSortOf(CommentSort current, const QList<CommentSort>& supportedSorts);

// Which root comment's replies, of which target: the reply list's key.
struct CommentReplySheetArgs {
    CommentTarget target;
    CommentItem rootItem;

    QString toString() const;
    friend bool operator==(const CommentReplySheetArgs&, const CommentReplySheetArgs&) = default;
};

size_t qHash(const CommentReplySheetArgs& args, size_t seed = 0);

// The replies of one root comment as the reply sheet shows them.
struct CommentReplyState {
    CommentTarget target;
    CommentItem rootItem;
    QList<CommentItem> items;
    bool isLoading = false;
    bool isLoadingMore = false;
    bool hasMore = false;
    qint64 currentPage = 0;
    qint64 totalCount = 0;
    bool isReadOnly = false;
    std::optional<QString> errorMessage{};
    std::optional<QString> loadMoreErrorMessage{};

    QString toString() const;
    friend bool operator==(const CommentReplyState&, const CommentReplyState&) = default;
};

} // namespace varnette::app
