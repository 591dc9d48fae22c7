/*
 * Turns player state and the shown item into the short strings a player screen displays, and picks
 * the progress values it shows. The duration label tries its sources in a fixed order and sends
 * numeric ones through formatPlayerDuration. Nothing is kept between calls.
 */
#include "app/feature/player/ui/player_display_format.h"

#include "app/feature/player/domain/playable_item.h"
#include "app/feature/player/domain/player_state.h"

#include <QString>

namespace varnette::app {

namespace {

// Pads with zeros but never cuts: 7 gives "07" and 123 gives "123", so 100 hours or more just
// makes a wider text.
QString twoDigits(qint64 value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QString formatPlayerDuration(std::chrono::microseconds duration) {
    if (duration <= std::chrono::microseconds::zero()) {
        return QStringLiteral("00:00");
    }
    // The cast truncates: 3725.9 s becomes 3725, which splits into 1 h, 125 / 60 = 2 min and 5 s,
    // "01:02:05". Half a second passes the check above and still gives "00:00".
    const qint64 totalSeconds = std::chrono::duration_cast<std::chrono::seconds>(duration).count();
    const qint64 hours = totalSeconds / 3600;
    const qint64 minutes = (totalSeconds % 3600) / 60;
    const qint64 seconds = totalSeconds % 60;
    if (hours == 0) {
        return twoDigits(minutes) + u':' + twoDigits(seconds);
    }
    return twoDigits(hours) + u':' + twoDigits(minutes) + u':' + twoDigits(seconds);
}

QString resolvePlayerDurationLabel(const PlayerState& state,
                                   const std::optional<PlayableItem>& shown) {
    std::optional<std::chrono::microseconds> duration = state.duration;
    // A state duration that is present but zero still keeps the stream's out; the check below then
    // rejects it and the item's text is tried.
    if (!duration && state.audioStream && state.audioStream->duration) {
        duration = *state.audioStream->duration;
    }
    if (duration && *duration > std::chrono::microseconds::zero()) {
        return formatPlayerDuration(*duration);
    }
    if (shown && shown->durationText && !shown->durationText->isEmpty()) {
        return *shown->durationText;
    }
    return QStringLiteral("--:--");
}

QString buildPlayerSubtitle(const QString& base, const PlayerState& state) {
    if (state.audioStream && !state.audioStream->partTitle.isEmpty()) {
        return base + QStringLiteral(" · ") + state.audioStream->partTitle;
    }
    return base;
}

std::optional<QString> formatPartBadge(const std::optional<PlayableItem>& shown) {
    if (!shown) {
        return std::nullopt;
    }
    return QStringLiteral("P%1").arg(shown->page.value_or(1));
}

std::optional<QString> formatCommentBadgeCount(std::optional<int> count) {
    if (!count || *count <= 0) {
        return std::nullopt;
    }
    return *count >= 1000 ? QStringLiteral("999+") : QString::number(*count);
}

PlayerProgressSnapshot
resolvePlayerProgressSnapshot(const std::optional<PlayerProgressSnapshot>& latest,
                              const PlayerState& state) {
    // The sample is taken whole; its fields are never mixed with the state's.
    if (latest) {
        return *latest;
    }
    return {.duration = state.duration, .isReady = state.isReady, .position = state.position};
}

} // namespace varnette::app
