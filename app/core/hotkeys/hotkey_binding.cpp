/*
 * Converts a hotkey binding between its stored JSON, the HotKey that gets registered and plain
 * text, and supplies the default set. Reading JSON throws on an unknown action but keeps modifier
 * names unchecked; toHotKey matches those names later. The action's name becomes the hot key's
 * identifier, so a reported press can be turned back into an action with hotkeyActionFromName.
 */
#include "app/core/hotkeys/hotkey_binding.h"

#include "app/core/hotkeys/physical_keys.h"
#include "platform/json/json_errors.h"

#include <stdexcept>

namespace varnette::app {

namespace {

QString supportedActionNames() {
    QStringList names;
    for (const HotkeyAction action : allHotkeyActions) {
        names.append(hotkeyActionName(action));
    }
    return names.join(QStringLiteral(", "));
}

HotkeyAction actionOfJson(const json::Value& value) {
    // A value that isn't a string counts as an unknown action without calling asString on it; the
    // message then shows its JSON type instead.
    const std::optional<HotkeyAction> action =
        value.isString() ? hotkeyActionFromName(value.asString()) : std::nullopt;
    if (!action) {
        const QString shown = value.isString() ? value.asString() : json::typeName(value.type());
        throw std::invalid_argument((QStringLiteral("Unsupported hotkey action: ") + shown +
                                     QStringLiteral(" (supported: ") + supportedActionNames() +
                                     QStringLiteral(")"))
                                        .toStdString());
    }
    return *action;
}

QStringList modifiersOfJson(const json::Value& value) {
    QStringList names;
    for (const json::Value& element : value.asArray()) {
        // The name isn't compared with the known modifiers here, so an unknown one survives
        // loading and saving.
        names.append(element.asString());
    }
    return names;
}

// The usage is the key's number within the keyboard page, and hidUsage adds the page: page 7 with
// 0x2C gives 0x7002C, which is 458796.
HotkeyBinding defaultBinding(HotkeyAction action, qint64 keyUsage) {
    return HotkeyBinding{.action = action,
                         .keyCode = hidUsage(kHidKeyboardPage, keyUsage),
                         .modifiers = {QStringLiteral("control"), QStringLiteral("alt")},
                         .enabled = true};
}

} // namespace

HotkeyBinding HotkeyBinding::copyWith(std::optional<HotkeyAction> newAction,
                                      std::optional<qint64> newKeyCode,
                                      std::optional<QStringList> newModifiers,
                                      std::optional<bool> newEnabled) const {
    // An absent argument keeps the current value. An empty modifier list or false is a value of
    // its own, so both can be set.
    HotkeyBinding copy = *this;
    copy.action = newAction.value_or(action);
    copy.keyCode = newKeyCode.value_or(keyCode);
    copy.modifiers = newModifiers.value_or(modifiers);
    copy.enabled = newEnabled.value_or(enabled);
    return copy;
}

json::Object HotkeyBinding::toJson() const {
    json::Array names;
    for (const QString& name : modifiers) {
        names.emplace_back(name);
    }
    // fromJson reads these same four keys, so they have to change together, and a changed key no
    // longer finds saved values.
    return json::Object{{QStringLiteral("action"), hotkeyActionName(action)},
                        {QStringLiteral("keyCode"), keyCode},
                        {QStringLiteral("modifiers"), std::move(names)},
                        {QStringLiteral("enabled"), enabled}};
}

HotkeyBinding HotkeyBinding::fromJson(const json::Object& map) {
    HotkeyBinding binding;
    binding.action = actionOfJson(map.value(u"action"));
    // A key code far outside int64 (or NaN) is refused rather than cast.
    binding.keyCode = map.value(u"keyCode").asTruncatedInt64();
    binding.modifiers = modifiersOfJson(map.value(u"modifiers"));
    const json::Value& enabled = map.value(u"enabled");
    // A null flag means enabled; the test comes first so that asBool isn't called on null.
    binding.enabled = enabled.isNull() || enabled.asBool();
    return binding;
}

std::optional<HotKey> HotkeyBinding::toHotKey() const {
    // A disabled binding or an unknown key gives no hot key, so callers must expect nullopt.
    if (!enabled || !isKnownPhysicalKey(keyCode)) {
        return std::nullopt;
    }
    HotKey hotKey{.identifier = hotkeyActionName(action), .physicalKey = keyCode};
    for (const QString& name : modifiers) {
        // A name that matches no modifier is skipped and the rest are kept in order: "control",
        // "hyper", "alt" gives control and alt.
        if (const std::optional<HotKeyModifier> modifier = hotKeyModifierFromName(name)) {
            hotKey.modifiers.append(*modifier);
        }
    }
    return hotKey;
}

HotkeyBinding HotkeyBinding::fromHotKey(HotkeyAction action, const HotKey& hotKey) {
    // The identifier of the given hot key is dropped, since toHotKey derives it from the action
    // again. The enabled flag keeps the struct's default.
    HotkeyBinding binding{.action = action, .keyCode = hotKey.physicalKey};
    for (const HotKeyModifier modifier : hotKey.modifiers) {
        binding.modifiers.append(hotKeyModifierName(modifier));
    }
    return binding;
}

QString HotkeyBinding::toString() const {
    return QStringLiteral("HotkeyBinding(action: %1, keyCode: %2, modifiers: [%3], enabled: %4)")
        .arg(app::toString(action), QString::number(keyCode), modifiers.join(QStringLiteral(", ")),
             enabled ? QStringLiteral("true") : QStringLiteral("false"));
}

QList<HotkeyBinding> defaultHotkeyBindings() {
    // All four share control and alt, so their usages must differ or two actions would claim one
    // combination. The order is that of allHotkeyActions.
    return {defaultBinding(HotkeyAction::playPause, 0x2C),
            defaultBinding(HotkeyAction::previousTrack, 0x50),
            defaultBinding(HotkeyAction::nextTrack, 0x4F),
            defaultBinding(HotkeyAction::toggleDesktop, 0x05)};
}

} // namespace varnette::app
