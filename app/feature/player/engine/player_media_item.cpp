/*
 * Turns a playable item, with or without its resolved stream, into the media item shown by the
 * session, and translates processing state names into the session's enum. Both builders start from
 * baseMediaItem and then add their own duration and description.
 */
#include "app/feature/player/engine/player_media_item.h"

#include "app/feature/player/domain/playable_item.h"

#include <QStringList>

namespace varnette::app {

namespace {

// Stands in when the album label is missing or blank: a label of two spaces trims to nothing and
// gives this name.
const QString defaultAlbum = QStringLiteral("Bilibili");

// The fields both builders share.
MediaItem baseMediaItem(const PlayableItem& item, const std::optional<QString>& albumLabel) {
    MediaItem media;
    media.id = item.stableId();
    media.title = item.title;
    const auto album = albumLabel.value_or(QString()).trimmed();
    media.album = album.isEmpty() ? defaultAlbum : album;
    media.artist = item.author;
    const auto cover = item.coverUrl.trimmed();
    if (!cover.isEmpty()) {
        const QUrl address(cover, QUrl::StrictMode);
        // An address that fails strict parsing is dropped, and the item simply goes without
        // artwork.
        if (address.isValid()) {
            media.artUri = address;
        }
    }
    media.playable = true;
    media.displayTitle = item.title;
    media.displaySubtitle = item.author;
    return media;
}

} // namespace

MediaItem buildPlayerMediaItem(const PlayableItem& item, const AudioStreamInfo& stream,
                               std::optional<std::chrono::microseconds> duration,
                               const std::optional<QString>& albumLabel) {
    auto media = baseMediaItem(item, albumLabel);
    // A given duration wins: 180 s from the caller beats 181 s from the stream. With neither, the
    // field keeps its default.
    if (duration) {
        media.duration = duration;
    } else if (stream.duration) {
        media.duration = std::chrono::duration_cast<std::chrono::microseconds>(*stream.duration);
    }
    QStringList parts;
    for (const auto& part :
         {stream.partTitle.trimmed(), stream.qualityLabel.value_or(QString()).trimmed()}) {
        if (!part.isEmpty()) {
            parts << part;
        }
    }
    // "P1" and "192K" give "P1 · 192K"; "P1" with no quality label gives just "P1", without a
    // stray separator.
    media.displayDescription = parts.join(QStringLiteral(" · "));
    return media;
}

MediaItem buildPlayerQueueMediaItem(const PlayableItem& item,
                                    const std::optional<QString>& albumLabel,
                                    std::optional<std::chrono::microseconds> duration) {
    auto media = baseMediaItem(item, albumLabel);
    media.duration = duration;
    media.displayDescription = item.pageTitle.value_or(QString()).trimmed();
    return media;
}

// The comparison is exact and case-sensitive, so "Ready" falls through to idle, as does "idle"
// itself.
MediaProcessingState mapAudioProcessingState(const QString& name) {
    if (name == QLatin1String("loading")) {
        return MediaProcessingState::loading;
    }
    if (name == QLatin1String("buffering")) {
        return MediaProcessingState::buffering;
    }
    if (name == QLatin1String("ready")) {
        return MediaProcessingState::ready;
    }
    if (name == QLatin1String("completed")) {
        return MediaProcessingState::completed;
    }
    return MediaProcessingState::idle;
}

} // namespace varnette::app
