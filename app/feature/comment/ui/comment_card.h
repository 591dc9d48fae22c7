#pragma once

#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace varnette::app {

// One reply shown under a listed comment.
struct CommentReplyPreview {
    Q_GADGET
    QML_VALUE_TYPE(commentReplyPreview)
    // The replier's name and ": ".
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)

public:
    QString name;
    QString text;

    friend bool operator==(const CommentReplyPreview&, const CommentReplyPreview&) = default;
};

// What one comment card shows in its place. Every text is plain; QML shows it as such.
struct CommentCard {
    Q_GADGET
    QML_VALUE_TYPE(commentCard)
    Q_PROPERTY(qint64 rpid MEMBER rpid CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString avatarUrl MEMBER avatarUrl CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(QString time MEMBER time CONSTANT)
    // "点赞 <n>" and "回复 <n>".
    Q_PROPERTY(QString likes MEMBER likes CONSTANT)
    Q_PROPERTY(QString replies MEMBER replies CONSTANT)
    Q_PROPERTY(bool liked MEMBER liked CONSTANT)
    Q_PROPERTY(bool topBadge MEMBER topBadge CONSTANT)
    Q_PROPERTY(bool hiddenBadge MEMBER hiddenBadge CONSTANT)
    // CommentReplyPreview values.
    Q_PROPERTY(QVariantList previews MEMBER previews CONSTANT)
    // "" without a link to all replies.
    Q_PROPERTY(QString replyLink MEMBER replyLink CONSTANT)

public:
    qint64 rpid = 0;
    QString name;
    QString avatarUrl;
    QString text;
    QString time;
    QString likes;
    QString replies;
    bool liked = false;
    bool topBadge = false;
    bool hiddenBadge = false;
    QVariantList previews;
    QString replyLink;

    friend bool operator==(const CommentCard&, const CommentCard&) = default;
};

} // namespace varnette::app
