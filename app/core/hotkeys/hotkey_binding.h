#pragma once

#include "app/core/host_plugins/hot_key.h"
#include "app/core/hotkeys/hotkey_action.h"
#include "platform/json/json_value.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

namespace varnette::app {

// One stored hot-key binding: which physical key with which modifiers does what.
struct HotkeyBinding {
    HotkeyAction action = HotkeyAction::playPause;
    // USB HID usage of the physical key (Space is 0x7002C).
    qint64 keyCode = 0;
    // Modifier names in order, from "alt", "capsLock", "control", "fn", "meta", "shift";
    // other names are kept as stored and ignored by toHotKey.
    QStringList modifiers{};
    bool enabled = true;

    // An absent argument keeps the current value.
    HotkeyBinding copyWith(std::optional<HotkeyAction> action = std::nullopt,
                           std::optional<qint64> keyCode = std::nullopt,
                           std::optional<QStringList> modifiers = std::nullopt,
                           std::optional<bool> enabled = std::nullopt) const;

    // {"action":…,"keyCode":…,"modifiers":[…],"enabled":…} in that key order.
    json::Object toJson() const;
    // Throws std::invalid_argument for an unknown action and json::TypeError for a value of
    // the wrong kind; "enabled" missing or null reads true.
    static HotkeyBinding fromJson(const json::Object& map);

    // The system-wide hot key (identifier = the action's name), or none when the binding is
    // disabled or its key code names no known key. Unknown modifier names are dropped.
    std::optional<HotKey> toHotKey() const;
    // An enabled binding of a recorded hot key.
    static HotkeyBinding fromHotKey(HotkeyAction action, const HotKey& hotKey);

    // "HotkeyBinding(action: HotkeyAction.playPause, keyCode: 458796, modifiers: [control,
    // alt], enabled: true)"
    QString toString() const;

    friend bool operator==(const HotkeyBinding&, const HotkeyBinding&) = default;
};

// Four enabled bindings with control+alt: Space, ArrowLeft, ArrowRight and B, in the order
// of allHotkeyActions.
QList<HotkeyBinding> defaultHotkeyBindings();

} // namespace varnette::app
