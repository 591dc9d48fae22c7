/*
 * Builds the one-line text of a lyrics state from its fields. Each search hit is first turned into
 * its own text, then the optional texts and the flags go through the two small helpers, so that
 * the parts reach one format string as plain strings.
 */
#include "app/feature/player/domain/player_lyrics_state.h"

#include <QStringList>

namespace varnette::app {

namespace {

// An absent value prints null, while a present but empty one prints nothing, so the two can be
// told apart.
QString lyricsStateText(const std::optional<QString>& value) {
    return value ? *value : QStringLiteral("null");
}

QString lyricsStateFlag(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

QString PlayerLyricsState::toString() const {
    // Without hits the joined text is empty and the field reads searchResults: [].
    QStringList hits;
    for (const TunelinkSearchItem& hit : searchResults) {
        hits.append(hit.toString());
    }
    return QStringLiteral("PlayerLyricsState(stableId: %1, rawLyrics: %2, errorMessage: %3, "
                          "searchKeyword: %4, manualSearchError: %5, searchResults: [%6], "
                          "lyricOffsetMs: %7, isSearching: %8, isLoading: %9, hasSearched: %10)")
        .arg(lyricsStateText(stableId), lyricsStateText(rawLyrics), lyricsStateText(errorMessage),
             lyricsStateText(searchKeyword), lyricsStateText(manualSearchError),
             hits.join(QStringLiteral(", ")), QString::number(lyricOffsetMs),
             lyricsStateFlag(isSearching), lyricsStateFlag(isLoading))
        .arg(lyricsStateFlag(hasSearched));
}

} // namespace varnette::app
