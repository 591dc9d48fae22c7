#pragma once

#include <QHashFunctions>
#include <QObject>
#include <QString>
#include <QtGlobal>

namespace varnette::app {

// Whose comments to show: the site's object id and its type, with the video's ids, title and
// cover for the page's header. A plain value: copy it and change fields to derive another one.
struct CommentTarget {
    Q_GADGET
    Q_PROPERTY(qint64 oid MEMBER oid CONSTANT)
    Q_PROPERTY(int type MEMBER type CONSTANT)
    Q_PROPERTY(qint64 aid MEMBER aid CONSTANT)
    Q_PROPERTY(QString bvid MEMBER bvid CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString coverUrl MEMBER coverUrl CONSTANT)

public:
    // The site's object ids pass 2^31, like the aid they usually are.
    qint64 oid = 0;
    int type = 0;
    qint64 aid = 0;
    QString bvid;
    QString title;
    QString coverUrl;

    // The comments of a video: the object is the video's aid, of the site's type 1.
    static CommentTarget video(qint64 aid, const QString& bvid, const QString& title,
                               const QString& coverUrl);

    // Every field in declared order.
    QString toString() const;

    friend bool operator==(const CommentTarget&, const CommentTarget&) = default;
};

// Over all six fields: the key of the comment list's controllers.
size_t qHash(const CommentTarget& target, size_t seed = 0);

} // namespace varnette::app
