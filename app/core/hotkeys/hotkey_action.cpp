/*
 * Maps hot key actions to their names and back. The name is the stored form, so a renamed action
 * no longer matches what was saved. The reverse lookup compares with the forward one over
 * allHotkeyActions; an action left out of that array could be written but not read back.
 */
#include "app/core/hotkeys/hotkey_action.h"

namespace varnette::app {

QString hotkeyActionName(HotkeyAction action) {
    switch (action) {
    case HotkeyAction::playPause:
        return QStringLiteral("playPause");
    case HotkeyAction::previousTrack:
        return QStringLiteral("previousTrack");
    case HotkeyAction::nextTrack:
        return QStringLiteral("nextTrack");
    case HotkeyAction::toggleDesktop:
        break;
    }
    return QStringLiteral("toggleDesktop");
}

std::optional<HotkeyAction> hotkeyActionFromName(const QString& name) {
    for (const HotkeyAction action : allHotkeyActions) {
        if (hotkeyActionName(action) == name) {
            return action;
        }
    }
    return std::nullopt;
}

QString toString(HotkeyAction action) {
    return QStringLiteral("HotkeyAction.") + hotkeyActionName(action);
}

} // namespace varnette::app
