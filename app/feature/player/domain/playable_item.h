#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>
#include <optional>

namespace varnette::app {

// One page (part) of one video of the site: what the queue, the caches and the screens hold.
// A plain value: copy it and change fields to derive another one. Identity in the queue and
// the caches is `stableId`; equality compares every field.
struct PlayableItem {
    Q_GADGET
    Q_PROPERTY(qint64 aid MEMBER aid CONSTANT)
    Q_PROPERTY(QString bvid MEMBER bvid CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString author MEMBER author CONSTANT)
    Q_PROPERTY(QString coverUrl MEMBER coverUrl CONSTANT)
    // Optional fields reach QML as undefined when absent.
    Q_PROPERTY(QVariant cid READ cidForQml CONSTANT)
    Q_PROPERTY(QVariant page READ pageForQml CONSTANT)
    Q_PROPERTY(QVariant pageTitle READ pageTitleForQml CONSTANT)
    Q_PROPERTY(QVariant durationText READ durationTextForQml CONSTANT)
    Q_PROPERTY(QVariant playCountText READ playCountTextForQml CONSTANT)
    Q_PROPERTY(QVariant danmakuCountText READ danmakuCountTextForQml CONSTANT)
    Q_PROPERTY(QVariant likeCountText READ likeCountTextForQml CONSTANT)
    Q_PROPERTY(QVariant coinCountText READ coinCountTextForQml CONSTANT)
    Q_PROPERTY(QVariant favoriteCountText READ favoriteCountTextForQml CONSTANT)
    Q_PROPERTY(QVariant shareCountText READ shareCountTextForQml CONSTANT)
    Q_PROPERTY(QVariant replyCount READ replyCountForQml CONSTANT)
    Q_PROPERTY(QVariant replyCountText READ replyCountTextForQml CONSTANT)
    Q_PROPERTY(QVariant publishTimeText READ publishTimeTextForQml CONSTANT)
    Q_PROPERTY(QVariant description READ descriptionForQml CONSTANT)
    Q_PROPERTY(QString stableId READ stableId CONSTANT)
    Q_PROPERTY(bool hasIdentity READ hasIdentity CONSTANT)
    Q_PROPERTY(QStringList lyricSearchTitles READ lyricSearchTitles CONSTANT)

public:
    // The site's ids pass 2^31 (both aid and cid), so they are 64-bit.
    qint64 aid = 0; // 0 or less: none
    QString bvid;   // empty: none
    QString title;
    QString author;
    QString coverUrl;
    std::optional<qint64> cid; // absent until the page is resolved
    std::optional<int> page;   // 1-based
    std::optional<QString> pageTitle;
    std::optional<QString> durationText;
    std::optional<QString> playCountText;
    std::optional<QString> danmakuCountText;
    std::optional<QString> likeCountText;
    std::optional<QString> coinCountText;
    std::optional<QString> favoriteCountText;
    std::optional<QString> shareCountText;
    std::optional<int> replyCount;
    std::optional<QString> replyCountText;
    std::optional<QString> publishTimeText; // yyyy-MM-dd
    std::optional<QString> description;

    // "bvid:<bvid>" (or "aid:<aid>" without a bvid), then ":cid:<cid>" once the cid is known.
    QString stableId() const;
    bool hasIdentity() const { return aid > 0 || !bvid.isEmpty(); }
    // Trimmed page title, then the trimmed title unless it repeats; blanks are left out.
    QStringList lyricSearchTitles() const;

    // Every field in declared order; absent values read "null".
    QString toString() const;

    friend bool operator==(const PlayableItem&, const PlayableItem&) = default;

private:
    QVariant cidForQml() const;
    QVariant pageForQml() const;
    QVariant pageTitleForQml() const;
    QVariant durationTextForQml() const;
    QVariant playCountTextForQml() const;
    QVariant danmakuCountTextForQml() const;
    QVariant likeCountTextForQml() const;
    QVariant coinCountTextForQml() const;
    QVariant favoriteCountTextForQml() const;
    QVariant shareCountTextForQml() const;
    QVariant replyCountForQml() const;
    QVariant replyCountTextForQml() const;
    QVariant publishTimeTextForQml() const;
    QVariant descriptionForQml() const;
};

// The stable-id rule on bare ids, shared with records that carry the same three ids.
QString playableStableId(qint64 aid, const QString& bvid, std::optional<qint64> cid);
// The video part of a stable id: the id without its ":cid:" suffix. Pages of one video share it.
QString stableIdVideoPart(const QString& stableId);
// The stable ids of the items, in their order.
QStringList stableIdsOf(const QList<PlayableItem>& items);

size_t qHash(const PlayableItem& item, size_t seed = 0);

} // namespace varnette::app
