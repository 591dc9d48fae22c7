#pragma once

#include <QString>
#include <optional>

namespace varnette::app {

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

    // "RecentPlaybackEntry(aid: …, …)" with every field in order; absent reads "null".
    QString toString() const;

    friend bool operator==(const RecentPlaybackEntry&, const RecentPlaybackEntry&) = default;
};

} // namespace varnette::app
