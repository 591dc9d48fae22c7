#pragma once

#include "app/feature/player/logic/player_progress.h"

#include <QString>
#include <chrono>
#include <optional>

namespace varnette::app {

struct PlayableItem;
struct PlayerState;

// The short texts every player screen shows. Pure functions of the state they are given.

// "mm:ss" below an hour, "hh:mm:ss" from one; fractions of a second are cut off, and zero
// or less is "00:00".
QString formatPlayerDuration(std::chrono::microseconds duration);

// The state's duration, else the stream's (only when the state has none), else the item's
// own text, else "--:--".
QString resolvePlayerDurationLabel(const PlayerState& state,
                                   const std::optional<PlayableItem>& shown);

// The base text, with " · " and the stream's part title when there is one.
QString buildPlayerSubtitle(const QString& base, const PlayerState& state);

// "P" and the page (1 without one); none without an item.
std::optional<QString> formatPartBadge(const std::optional<PlayableItem>& shown);

// None for no or no positive count; "999+" from a thousand.
std::optional<QString> formatCommentBadgeCount(std::optional<int> count);

// The sampled progress when there is a sample; the state's own values until then.
PlayerProgressSnapshot
resolvePlayerProgressSnapshot(const std::optional<PlayerProgressSnapshot>& latest,
                              const PlayerState& state);

} // namespace varnette::app
