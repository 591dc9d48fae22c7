#pragma once

#include <QString>
#include <QUrl>
#include <chrono>
#include <optional>

namespace varnette::app {

// One entry of the media session as the system shows it (Now Playing): what plays, by whom,
// for how long, and its artwork. The session's genre, artwork headers, rating and extras are
// never set, so they are not kept.
struct MediaItem {
    QString id{};
    QString title{};
    QString album{};
    QString artist{};
    std::optional<std::chrono::microseconds> duration{};
    std::optional<QUrl> artUri{};
    bool playable = true;
    QString displayTitle{};
    QString displaySubtitle{};
    QString displayDescription{};

    // Every field in declared order; absent values read "null".
    QString toString() const;

    friend bool operator==(const MediaItem&, const MediaItem&) = default;
};

} // namespace varnette::app
