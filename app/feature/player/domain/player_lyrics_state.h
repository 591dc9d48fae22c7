#pragma once

#include "app/feature/tunelink/domain/tunelink_search_item.h"

#include <QList>
#include <QString>
#include <optional>

namespace varnette::app {

// The lyrics of the item whose stable id it carries: what the lyric views and sheets show.
struct PlayerLyricsState {
    std::optional<QString> stableId;
    // Trimmed; none when there is none or it is blank.
    std::optional<QString> rawLyrics;
    // The failure of the last automatic load.
    std::optional<QString> errorMessage;
    // What the manual search offers and last used.
    std::optional<QString> searchKeyword;
    // The failure of the last manual search or manual result.
    std::optional<QString> manualSearchError;
    QList<TunelinkSearchItem> searchResults;
    // Positive shows the lyrics earlier.
    qint64 lyricOffsetMs = 0;
    bool isSearching = false;
    bool isLoading = false;
    bool hasSearched = false;

    bool hasLyrics() const { return rawLyrics && !rawLyrics->trimmed().isEmpty(); }
    bool hasError() const { return errorMessage && !errorMessage->isEmpty(); }

    // "PlayerLyricsState(stableId: …, rawLyrics: …, …)", every field in order.
    QString toString() const;
    friend bool operator==(const PlayerLyricsState&, const PlayerLyricsState&) = default;
};

} // namespace varnette::app
