/*
 * Maps queue modes and volumes to icon names and display values. The volume icon relies on the
 * same muted test that callers can ask for directly, so the crossed-out icon and the muted answer
 * agree.
 */
#include "app/feature/player/ui/controls/player_control_icons.h"

#include <algorithm>
#include <cmath>

namespace varnette::app {

QString queueModeIcon(PlayerQueueMode mode) {
    switch (mode) {
    case PlayerQueueMode::sequence:
        return QStringLiteral("repeat");
    case PlayerQueueMode::singleRepeat:
        return QStringLiteral("repeat_one");
    case PlayerQueueMode::shuffle:
        return QStringLiteral("shuffle");
    }
    return QStringLiteral("repeat");
}

QString volumeIcon(double volume) {
    if (isMutedVolume(volume)) {
        return QStringLiteral("volume_off");
    }
    // Exactly 0.5 already counts as loud.
    return volume >= 0.5 ? QStringLiteral("volume_up") : QStringLiteral("volume_down");
}

double shownVolume(double volume) {
    // NaN is handled first because std::clamp is not defined for it.
    return std::isnan(volume) ? 0.0 : std::clamp(volume, 0.0, 1.0);
}

bool isMutedVolume(double volume) {
    // Written as a negation so that NaN counts as muted too; a test for 0 or less would be false
    // for it.
    return !(volume > 0);
}

QString volumePercentText(double volume) {
    // std::lround rounds halves away from zero.
    return QString::number(std::lround(100.0 * volume)) + u'%';
}

} // namespace varnette::app
