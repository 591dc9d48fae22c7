#pragma once

#include "app/feature/comment/domain/comment_target.h"

#include <QString>
#include <QtGlobal>
#include <optional>

namespace varnette::app {

struct PlayableItem;
struct PlayerState;

// What the desktop player bar shows and which of its controls may act, from one player state
// and whether the current item is liked. A pure value: the bar's bridge recomputes it on
// every state change and tells QML only the fields that moved.
struct DesktopPlayerBarView {
    bool hasItem = false;
    QString title;
    QString coverUrl;
    bool liked = false;
    bool canLike = false;
    bool canOpenComments = false;
    std::optional<QString> commentBadge;
    bool canSelectPart = false;
    std::optional<QString> partBadge;
    // The queue mode, volume and queue buttons.
    bool queueControlsEnabled = false;
    bool canTogglePlayback = false;
    bool canGoPrevious = false;
    bool canGoNext = false;
    qint64 positionMs = 0;
    // The engine's duration, else the resolved stream's, else 0.
    qint64 shownDurationMs = 0;
    double progressFraction = 0;
    bool canSeek = false;
    QString positionText;
    QString durationText;

    friend bool operator==(const DesktopPlayerBarView&, const DesktopPlayerBarView&) = default;
};

DesktopPlayerBarView desktopPlayerBarView(const PlayerState& state, bool liked);

// The engine's duration when it has one, else the resolved stream's, in whole milliseconds;
// 0 when neither is known.
qint64 playerBarShownDurationMs(const PlayerState& state);

// Whole milliseconds of position over whole milliseconds of duration, clamped to 0..1; 0 for a
// duration below one millisecond.
double playerBarProgressFraction(qint64 positionMs, qint64 durationMs);

// round(duration × fraction) milliseconds, halves away from zero; the fraction is clamped.
qint64 playerBarSeekTargetMs(qint64 shownDurationMs, double fraction);

// The comments of the item's video, for the "/comments" route.
CommentTarget playerBarCommentTarget(const PlayableItem& item);

} // namespace varnette::app
