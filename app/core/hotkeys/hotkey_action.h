#pragma once

#include <QString>
#include <array>
#include <optional>

namespace varnette::app {

// What a global hot key does. The stored form is the name.
enum class HotkeyAction {
    playPause,
    previousTrack,
    nextTrack,
    toggleDesktop,
};

// In the fixed order of the stored list and of the settings page.
inline constexpr std::array<HotkeyAction, 4> allHotkeyActions{
    HotkeyAction::playPause, HotkeyAction::previousTrack, HotkeyAction::nextTrack,
    HotkeyAction::toggleDesktop};

// "playPause", "previousTrack", "nextTrack", "toggleDesktop".
QString hotkeyActionName(HotkeyAction action);
// The action of a stored name; none for any other text (names are case-sensitive).
std::optional<HotkeyAction> hotkeyActionFromName(const QString& name);
// "HotkeyAction." and the name.
QString toString(HotkeyAction action);

} // namespace varnette::app
