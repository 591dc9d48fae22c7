#pragma once

#include <QString>

namespace varnette::app {

struct PlayerState;

// The mini player's one-line status or subtitle: the loading and buffering hints, the error,
// else the stream's quality label, else the item's author; "" without an item.
QString buildMiniPlayerSubtitle(const PlayerState& state);

// The progress ring's fraction: from the engine's duration only (the stream's is not asked),
// whole milliseconds over whole milliseconds, clamped to 0..1; 0 without a positive duration.
double buildMiniPlayerProgress(const PlayerState& state);

} // namespace varnette::app
