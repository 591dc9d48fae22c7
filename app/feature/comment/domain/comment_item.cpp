/*
 * Gives comments their text form, equality and hash, and maps each sort order to its request
 * number, label and name. The three comment operations list the fields by hand and recurse through
 * the replies, so a new field has to be added to each of them.
 */
#include "app/feature/comment/domain/comment_item.h"

#include <algorithm>

#include <QStringList>

namespace varnette::app {

QString CommentItem::toString() const {
    QStringList replyTexts;
    for (const CommentItem& reply : replies) {
        replyTexts.append(reply.toString());
    }
    const auto flag = [](bool value) {
        return value ? QStringLiteral("true") : QStringLiteral("false");
    };
    // The texts go in through one multi-argument arg() call, which does not rescan what it
    // inserts: a message containing "%2" stays as written. The chained calls of the first half
    // insert only numbers and the time.
    return QStringLiteral("CommentItem(rpid: %1, oid: %2, type: %3, root: %4, parent: %5, "
                          "replyCount: %6, likeCount: %7, action: %8, publishedAt: %9, ")
               .arg(rpid)
               .arg(oid)
               .arg(type)
               .arg(root)
               .arg(parent)
               .arg(replyCount)
               .arg(likeCount)
               .arg(action)
               .arg(publishedAt.toIso8601()) +
           QStringLiteral("message: %1, memberName: %2, memberAvatarUrl: %3, isTop: %4, "
                          "isHidden: %5, replies: [%6])")
               .arg(message, memberName, memberAvatarUrl, flag(isTop), flag(isHidden),
                    replyTexts.join(QStringLiteral(", ")));
}

// The four-iterator std::equal also compares the lengths, so a list that is merely a prefix of the
// other is unequal. Each pair of replies comes back to this operator.
bool operator==(const CommentItem& a, const CommentItem& b) {
    return a.rpid == b.rpid && a.oid == b.oid && a.type == b.type && a.root == b.root &&
           a.parent == b.parent && a.replyCount == b.replyCount && a.likeCount == b.likeCount &&
           a.action == b.action && a.publishedAt == b.publishedAt && a.message == b.message &&
           a.memberName == b.memberName && a.memberAvatarUrl == b.memberAvatarUrl &&
           a.isTop == b.isTop && a.isHidden == b.isHidden &&
           std::equal(a.replies.begin(), a.replies.end(), b.replies.begin(), b.replies.end());
}

// Each reply is hashed with the running hash as its seed, so the order of replies counts. Nesting
// does not: B inside A and B after A give the same chain, a collision that operator== resolves.
size_t qHash(const CommentItem& item, size_t seed) {
    size_t hash =
        qHashMulti(seed, item.rpid, item.oid, item.type, item.root, item.parent, item.replyCount,
                   item.likeCount, item.action, item.publishedAt.microsecondsSinceEpoch(),
                   item.message, item.memberName, item.memberAvatarUrl, item.isTop, item.isHidden);
    for (const CommentItem& reply : item.replies) {
        hash = qHash(reply, hash);
    }
    return hash;
}

int modeOf(CommentSort sort) {
    switch (sort) {
    case CommentSort::time:
        return 2;
    case CommentSort::like:
        return 3;
    case CommentSort::hybrid:
        return 1;
    }
    // Reached only by a value outside the enumerators, which is then treated as `time`. Without a
    // default label, compilers can warn when a new order is not handled.
    return 2;
}

QString labelOf(CommentSort sort) {
    switch (sort) {
    case CommentSort::time:
        return QStringLiteral("最新");
    case CommentSort::like:
        return QStringLiteral("最热");
    case CommentSort::hybrid:
        return QStringLiteral("综合");
    }
    return {};
}

QString toString(CommentSort sort) {
    switch (sort) {
    case CommentSort::time:
        return QStringLiteral("CommentSort.time");
    case CommentSort::like:
        return QStringLiteral("CommentSort.like");
    case CommentSort::hybrid:
        return QStringLiteral("CommentSort.hybrid");
    }
    return {};
}

} // namespace varnette::app
