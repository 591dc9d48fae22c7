#pragma once

#include "app/feature/player/domain/player_queue_mode.h"

#include <QString>

namespace varnette::app {

struct PlayableItem;

// "列表循环", "单曲循环", "随机播放".
QString queueModeLabel(PlayerQueueMode mode);
// The queue header's second line: the length, " 项 · " and the mode's label.
QString queueSummaryText(int count, PlayerQueueMode mode);
// A queue row's second line: "P", the page (1 without one), " · " and the trimmed page title;
// the author when the page title is blank.
QString queueRowDetail(const PlayableItem& item);

} // namespace varnette::app
