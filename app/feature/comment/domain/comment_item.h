#pragma once

#include "platform/time/date_time.h"

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace varnette::app {

// One comment as the site sends it, every field set (the client's readers give defaults).
// `isTop` is the reader's decision, not the site's: a page's pinned comment and a reply
// page's root comment. A plain value: copy it and change fields to derive another one.
struct CommentItem {
    qint64 rpid = 0;
    qint64 oid = 0;
    qint64 type = 0;
    qint64 root = 0;
    qint64 parent = 0;
    qint64 replyCount = 0;
    qint64 likeCount = 0;
    qint64 action = 0; // 1: the signed-in user liked it
    time::DateTime publishedAt = time::DateTime::fromMicrosecondsSinceEpoch(0, false);
    QString message;
    QString memberName;
    QString memberAvatarUrl;
    bool isTop = false;
    bool isHidden = false;
    QList<CommentItem> replies;

    // Every field in declared order.
    QString toString() const;

    // Written out rather than defaulted: a defaulted comparison would ask whether
    // QList<CommentItem> compares while CommentItem is still incomplete, and Qt's answer to that
    // question sticks for the whole translation unit.
    friend bool operator==(const CommentItem& a, const CommentItem& b);
};

size_t qHash(const CommentItem& item, size_t seed = 0);

// The order of the root comments; the list starts at `time`.
enum class CommentSort { time, like, hybrid };

// The "mode" of the request, which is also the sort's number in the site's list of orders.
int modeOf(CommentSort sort);
// "最新", "最热", "综合".
QString labelOf(CommentSort sort);
// "CommentSort.time" and so on.
QString toString(CommentSort sort);

} // namespace varnette::app
