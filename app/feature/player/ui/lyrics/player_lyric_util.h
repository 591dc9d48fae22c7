#pragma once

#include "app/feature/player/domain/player_lyrics_state.h"
#include "platform/lyrics/lyric_line.h"
#include "platform/lyrics/timed_text_parser.h"

#include <QColor>
#include <QString>
#include <optional>

namespace varnette::app {

struct PlayableItem;

// The lines a lyric view shows for a lyric's text (trimmed, not blank), parsed once: word-timed
// text as it is; line-timed text as word-timed lines once the track's duration is known (above
// 0), line-timed while it is not; anything else as plain lines. `kind` tells whether the
// duration shaped them.
struct RenderableLyrics {
    lyrics::TimedTextKind kind = lyrics::TimedTextKind::plain;
    QList<lyrics::LyricLine> lines;
};
RenderableLyrics buildRenderableLyrics(const QString& text, qint64 durationMs);

// "+0.5s", "0.0s", "-1.5s": seconds with one decimal, a plus sign for positive offsets.
QString formatLyricOffset(qint64 offsetMs);

// Whole minutes with at least two digits, then the seconds: 75 min 3 s is "75:03".
QString formatLyricSelectionTime(qint64 positionMs);

// The manual search's keyword: the state's keyword trimmed when it has one (also when that
// leaves nothing), else the item's video title trimmed, else nothing.
QString resolveLyricSearchKeyword(const std::optional<PlayableItem>& item,
                                  const PlayerLyricsState& state);

// Shade 600 of the accent's palette (the theme's primary without an accent), at the given
// opacity.
QColor lyricAccentShade(const QColor& accent, const QColor& primary, double opacity = 1.0);

} // namespace varnette::app
