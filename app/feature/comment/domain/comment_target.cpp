/*
 * Builds the target that stands for a video's comment area, and gives targets their text form and
 * hash.
 */
#include "app/feature/comment/domain/comment_target.h"

#include <QStringList>

namespace varnette::app {

namespace {

// The site's type of a video's comment area.
constexpr int kVideoCommentType = 1;

} // namespace

// The video's aid is stored twice, as the general oid and as aid, so the two are equal in a target
// made here.
CommentTarget CommentTarget::video(qint64 aid, const QString& bvid, const QString& title,
                                   const QString& coverUrl) {
    CommentTarget target;
    target.oid = aid;
    target.type = kVideoCommentType;
    target.aid = aid;
    target.bvid = bvid;
    target.title = title;
    target.coverUrl = coverUrl;
    return target;
}

QString CommentTarget::toString() const {
    // Joined by concatenation rather than arg(), so a "%20" in the cover URL cannot be taken for a
    // placeholder.
    const QStringList fields{
        QStringLiteral("oid: ") + QString::number(oid),
        QStringLiteral("type: ") + QString::number(type),
        QStringLiteral("aid: ") + QString::number(aid),
        QStringLiteral("bvid: ") + bvid,
        QStringLiteral("title: ") + title,
        QStringLiteral("coverUrl: ") + coverUrl,
    };
    return QStringLiteral("CommentTarget(") + fields.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Equal targets must hash alike, so a field may be hashed here only if equality compares it too.
size_t qHash(const CommentTarget& target, size_t seed) {
    return qHashMulti(seed, target.oid, target.type, target.aid, target.bvid, target.title,
                      target.coverUrl);
}

} // namespace varnette::app
