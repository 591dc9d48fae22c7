#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>

namespace varnette::app {

// The modifier keys a hot key can require. Stored by name.
enum class HotKeyModifier { alt, capsLock, control, fn, meta, shift };

inline constexpr std::array<HotKeyModifier, 6> allHotKeyModifiers{
    HotKeyModifier::alt, HotKeyModifier::capsLock, HotKeyModifier::control,
    HotKeyModifier::fn,  HotKeyModifier::meta,     HotKeyModifier::shift};

// "alt", "capsLock", "control", "fn", "meta", "shift".
QString hotKeyModifierName(HotKeyModifier modifier);
// None for any other text.
std::optional<HotKeyModifier> hotKeyModifierFromName(const QString& name);

// One system-wide hot key: a physical key with the modifiers that must be held. It works
// while another application is in front. A key recorder hands back the same form, so what
// it records can be stored and registered as it is.
struct HotKey {
    // The caller's name for the key; what a press reports.
    QString identifier{};
    // The physical key as a USB HID usage (see app/core/hotkeys/physical_keys.h).
    qint64 physicalKey = 0;
    QList<HotKeyModifier> modifiers{};

    // "HotKey(identifier: playPause, physicalKey: 458796, modifiers: [control, alt])"
    QString toString() const;
    // "control+alt+Space": what a message about the key shows.
    QString combinationText() const;

    friend bool operator==(const HotKey&, const HotKey&) = default;
};

} // namespace varnette::app
