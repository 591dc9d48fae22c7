#pragma once

#include <QString>
#include <optional>

namespace varnette::app {

struct PlayableItem;

// One recently played item. The box "recent_playback" holds at most ten, newest first,
// under automatic keys.
struct RecentPlaybackEntry {
    qint64 aid = 0;
    QString bvid;
    QString title;
    QString author;
    QString coverUrl;
    std::optional<qint64> cid;
    std::optional<QString> pageTitle;
    qint64 playedAtEpochMs = 0;

    // The item's identity and data, played at `playedAtEpochMs`.
    static RecentPlaybackEntry fromPlayableItem(const PlayableItem& item, qint64 playedAtEpochMs);
    // An item with the stored fields; the page, duration and counts stay unset.
    PlayableItem toPlayableItem() const;
    // By the rule of PlayableItem::stableId: one entry per stable id.
    QString stableId() const;

    // "RecentPlaybackEntry(aid: …, …)" with every field in order; absent reads "null".
    QString toString() const;

    friend bool operator==(const RecentPlaybackEntry&, const RecentPlaybackEntry&) = default;
};

} // namespace varnette::app
