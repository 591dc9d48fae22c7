/*
 * Stateless helpers behind the lyric panel: one parses lyric text into lines, the rest format an
 * offset, a time, a search keyword and a colour. Each result depends on the arguments alone, so
 * changed text or a changed duration needs a new call.
 */
#include "app/feature/player/ui/lyrics/player_lyric_util.h"

#include "app/feature/player/domain/playable_item.h"
#include "platform/lyrics/timed_text_parser.h"

#include <cstdlib>
#include <exception>

namespace varnette::app {

RenderableLyrics buildRenderableLyrics(const QString& text, qint64 durationMs) {
    RenderableLyrics renderable;
    renderable.kind = lyrics::detectKind(text);
    switch (renderable.kind) {
    case lyrics::TimedTextKind::wordTimed:
        renderable.lines = lyrics::parseWordTimed(text);
        break;
    case lyrics::TimedTextKind::lineTimed:
        renderable.lines = lyrics::parseLineTimed(text);
        // The kind stays lineTimed even after this conversion, so a caller can tell that a
        // different duration would give different lines.
        if (durationMs > 0 && !renderable.lines.isEmpty()) {
            renderable.lines = lyrics::toWordTimedLines(renderable.lines, durationMs);
        }
        break;
    case lyrics::TimedTextKind::plain:
        renderable.lines = lyrics::parsePlain(text);
        break;
    }
    return renderable;
}

QString formatLyricOffset(qint64 offsetMs) {
    const QString number = QString::number(double(offsetMs) / 1000.0, 'f', 1);
    // Only the plus is added here, since a negative number already carries its minus: 1500 gives
    // "+1.5s", -1500 gives "-1.5s".
    return (offsetMs > 0 ? QStringLiteral("+") : QString()) + number + QStringLiteral("s");
}

QString formatLyricSelectionTime(qint64 positionMs) {
    // Negative positions count as 0, and part seconds are dropped, not rounded: 65999 ms is 65 s,
    // shown as "01:05".
    const qint64 totalSeconds = std::max<qint64>(0, positionMs) / 1000;
    return QStringLiteral("%1:%2")
        .arg(totalSeconds / 60, 2, 10, QLatin1Char('0'))
        .arg(totalSeconds % 60, 2, 10, QLatin1Char('0'));
}

QString resolveLyricSearchKeyword(const std::optional<PlayableItem>& item,
                                  const PlayerLyricsState& state) {
    if (state.searchKeyword) {
        return state.searchKeyword->trimmed();
    }
    return item ? item->title.trimmed() : QString();
}

QColor lyricAccentShade(const QColor& accent, const QColor& primary, double opacity) {
    QColor shade = (accent.isValid() ? accent : primary).darker(115);
    shade.setAlphaF(float(opacity));
    return shade;
}

} // namespace varnette::app
