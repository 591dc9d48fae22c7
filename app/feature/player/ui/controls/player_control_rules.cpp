/*
 * Answers the questions that the controls' QML asks, without holding any state. Quality lists are
 * converted from QML values and queue modes from integers before the free functions of the same
 * names decide. Volumes are clamped before an icon, text or muted state is chosen, so these agree
 * with the shown volume. The fraction methods snap progress to whole pixels, and the colour
 * methods fall back when a scheme colour is not valid.
 */
#include "app/feature/player/ui/controls/player_control_rules.h"

#include "app/common/components/menu_row.h"
#include "app/feature/player/ui/controls/player_control_icons.h"
#include "app/feature/player/ui/controls/player_quality_labels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace varnette::app {

QString PlayerControlRules::qualityBadgeLabel(const QVariantList& options) const {
    return app::qualityBadgeLabel(qualityOptionsFromVariants(options));
}

bool PlayerControlRules::hasSelectedQuality(const QVariantList& options) const {
    return app::hasSelectedQuality(qualityOptionsFromVariants(options));
}

bool PlayerControlRules::isHiResBadge(const QString& label) const {
    return label == kHiResBadgeLabel;
}

QColor PlayerControlRules::badgeColor(const color::ColorScheme& scheme) const {
    return scheme.onSurfaceVariant.isValid() ? scheme.onSurfaceVariant : scheme.onSurface;
}

QString PlayerControlRules::queueModeIcon(int mode) const {
    // The range check comes before the cast and relies on shuffle having the highest number; a
    // mode of 3 or -1 gets the icon of sequence.
    if (mode < 0 || mode > static_cast<int>(PlayerQueueMode::shuffle)) {
        return app::queueModeIcon(PlayerQueueMode::sequence);
    }
    return app::queueModeIcon(static_cast<PlayerQueueMode>(mode));
}

bool PlayerControlRules::canSkipPrevious(bool settled, bool hasPrevious) const {
    return settled && hasPrevious;
}

bool PlayerControlRules::canSkipNext(bool settled, int queueMode, bool hasPrevious) const {
    // Single repeat lifts the need for another entry, but not the need for a settled one.
    return settled && (queueMode == static_cast<int>(PlayerQueueMode::singleRepeat) || hasPrevious);
}

QVariantList PlayerControlRules::queueModeMenuItems(int currentMode) const {
    static const std::array<std::pair<PlayerQueueMode, QString>, 3> rows{{
        {PlayerQueueMode::shuffle, QStringLiteral("随机播放")},
        {PlayerQueueMode::sequence, QStringLiteral("顺序播放")},
        {PlayerQueueMode::singleRepeat, QStringLiteral("单曲循环")},
    }};
    QList<MenuRow> items;
    for (const auto& [mode, label] : rows) {
        const int value = static_cast<int>(mode);
        // A current mode that matches no row leaves the whole menu without a selection.
        items.append({.value = value,
                      .label = label,
                      .icon = app::queueModeIcon(mode),
                      .selected = value == currentMode});
    }
    return menuItems(items);
}

double PlayerControlRules::shownVolume(double volume) const {
    return app::shownVolume(volume);
}

double PlayerControlRules::wholePixelFraction(double fraction, double pixels) const {
    if (!std::isfinite(fraction)) {
        return 0;
    }
    const double clamped = std::clamp(fraction, 0.0, 1.0);
    // Without a usable width there is no pixel to snap to, so the exact fraction is returned.
    if (!std::isfinite(pixels) || pixels < 1) {
        return clamped;
    }
    // For example, 0.334 of 200 pixels is 66.8, which rounds to 67 and gives 0.335.
    return std::round(clamped * pixels) / pixels;
}

double PlayerControlRules::secondAlignedPixelFraction(double positionMs, double durationMs,
                                                      double pixels) const {
    if (!std::isfinite(positionMs) || !std::isfinite(durationMs) || durationMs <= 0) {
        return 0;
    }
    // Clamping keeps a position past the end from counting more pixels than the bar has.
    const double position = std::clamp(positionMs, 0.0, durationMs);
    if (!std::isfinite(pixels) || pixels < 1) {
        return position / durationMs;
    }
    // Pixel k is reached at the first whole second after pixel k - 1's end, or at its own end
    // when no second begins within it.
    const double pixelMs = durationMs / pixels;
    // With 100000 ms over 50 pixels, a pixel lasts 2000 ms. At 2500 ms one pixel has passed and
    // the current second began at 2000, not after the pixel's start, so 1/50 is shown; at 3000 ms
    // the second begins inside the pixel and 2/50 is shown.
    const double passed = std::floor(position / pixelMs);
    const double secondStart = std::floor(position / 1000.0) * 1000.0;
    const double shown = passed + (secondStart > passed * pixelMs ? 1 : 0);
    // A fractional width can make the extra step exceed it, so the result is capped at 1.
    return std::min(shown, pixels) / pixels;
}

bool PlayerControlRules::isMuted(double volume) const {
    return isMutedVolume(app::shownVolume(volume));
}

QString PlayerControlRules::volumeIcon(double volume) const {
    return app::volumeIcon(app::shownVolume(volume));
}

QString PlayerControlRules::volumePercentText(double volume) const {
    // Clamping first bounds the text to 0% through 100%; NaN gives "0%".
    return app::volumePercentText(app::shownVolume(volume));
}

QColor PlayerControlRules::playPauseBackground(const color::ColorScheme& scheme, bool enabled,
                                               const QColor& background,
                                               const QVariant& disabledBackground) const {
    if (enabled) {
        return background;
    }
    // Both undefined and null from QML mean that no disabled fill was given.
    if (disabledBackground.isValid() && !disabledBackground.isNull()) {
        return disabledBackground.value<QColor>();
    }
    return scheme.surfaceContainerHighest.isValid() ? scheme.surfaceContainerHighest
                                                    : scheme.surface;
}

} // namespace varnette::app
