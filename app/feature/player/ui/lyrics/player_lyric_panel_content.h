#pragma once

#include "app/feature/player/domain/player_lyrics_state.h"

#include <QString>
#include <optional>

namespace varnette::app {

struct PlayableItem;

enum class LyricPanelStatus { empty, loading, lyrics, error, noLyrics, preparing };

// What a lyric panel shows for its item, and the key whose change cross-fades the desktop
// panel: the lyrics state speaks only for the item whose stable id it carries; for any other
// item the panel is preparing.
struct LyricPanelContent {
    LyricPanelStatus status = LyricPanelStatus::empty;
    QString key;

    friend bool operator==(const LyricPanelContent&, const LyricPanelContent&) = default;
};

LyricPanelContent chooseLyricPanelContent(const PlayerLyricsState& state,
                                          const std::optional<PlayableItem>& item);

// The texts of a status view by variant.
struct LyricStatusTexts {
    QString title;
    QString message;
    QString icon;
    bool busy = false;
    QString actionLabel;
    bool showSettings = false;

    friend bool operator==(const LyricStatusTexts&, const LyricStatusTexts&) = default;
};

LyricStatusTexts lyricStatusTexts(LyricPanelStatus status, bool mobile,
                                  const PlayerLyricsState& state);

QString lyricPanelStatusName(LyricPanelStatus status);

} // namespace varnette::app
