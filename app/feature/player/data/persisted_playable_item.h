#pragma once

#include <QString>
#include <optional>

namespace varnette::app {

// The stored form of one queue entry: the 19 fields of a playable item, in its order.
struct PersistedPlayableItem {
    qint64 aid = 0;
    QString bvid;
    QString title;
    QString author;
    QString coverUrl;
    std::optional<qint64> cid;
    std::optional<int> page;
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
    std::optional<QString> publishTimeText;
    std::optional<QString> description;

    // "PersistedPlayableItem(aid: …, …)" with every field in order; absent reads "null".
    QString toString() const;

    friend bool operator==(const PersistedPlayableItem&, const PersistedPlayableItem&) = default;
};

} // namespace varnette::app
