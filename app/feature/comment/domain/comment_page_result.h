#pragma once

#include "app/feature/comment/domain/comment_item.h"

#include <QList>
#include <QString>
#include <optional>

namespace varnette::app {

// One page of root comments with the page's hot and pinned comments.
struct CommentPageResult {
    QList<CommentItem> items;
    QList<CommentItem> hotItems;
    std::optional<CommentItem> topItem{};
    qint64 page = 1;
    qint64 pageSize = 0;
    qint64 totalCount = 0;
    bool hasMore = false;
    std::optional<QString> nextOffset{};
    QList<CommentSort> supportedSorts;
    std::optional<QString> sortTitle{};
    bool isEnd = false;
    bool hasFolded = false;
    bool isFolded = false;
    bool isReadOnly = false;
    std::optional<QString> noticeText{};

    QString toString() const;
    friend bool operator==(const CommentPageResult&, const CommentPageResult&) = default;
};

// One page of the replies to one root comment.
struct CommentReplyPageResult {
    CommentItem rootItem;
    QList<CommentItem> items;
    qint64 page = 1;
    qint64 pageSize = 20;
    qint64 totalCount = 0;
    bool hasMore = false;
    bool isReadOnly = false;

    QString toString() const;
    friend bool operator==(const CommentReplyPageResult&, const CommentReplyPageResult&) = default;
};

} // namespace varnette::app
