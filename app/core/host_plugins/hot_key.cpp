/*
 * Turns hot keys and their modifiers into text and reads modifier names back. One switch holds the
 * spelling of each name; the reverse lookup, the full text form and the combination text are all
 * built on it, so they can't drift apart. Modifiers are stored by name, so a changed spelling here
 * no longer matches what was saved.
 */
#include "app/core/host_plugins/hot_key.h"

#include "app/core/hotkeys/physical_keys.h"

#include <QStringList>

namespace varnette::app {

QString hotKeyModifierName(HotKeyModifier modifier) {
    switch (modifier) {
    case HotKeyModifier::alt:
        return QStringLiteral("alt");
    case HotKeyModifier::capsLock:
        return QStringLiteral("capsLock");
    case HotKeyModifier::control:
        return QStringLiteral("control");
    case HotKeyModifier::fn:
        return QStringLiteral("fn");
    case HotKeyModifier::meta:
        return QStringLiteral("meta");
    case HotKeyModifier::shift:
        break;
    }
    // Shift leaves the switch by break so that the function returns on every path; a value outside
    // the enum would read "shift" too.
    return QStringLiteral("shift");
}

std::optional<HotKeyModifier> hotKeyModifierFromName(const QString& name) {
    for (const HotKeyModifier modifier : allHotKeyModifiers) {
        if (hotKeyModifierName(modifier) == name) {
            return modifier;
        }
    }
    return std::nullopt;
}

namespace {

QStringList hotKeyModifierNames(const QList<HotKeyModifier>& modifiers) {
    QStringList names;
    for (const HotKeyModifier modifier : modifiers) {
        names.append(hotKeyModifierName(modifier));
    }
    return names;
}

} // namespace

QString HotKey::toString() const {
    return QStringLiteral("HotKey(identifier: %1, physicalKey: %2, modifiers: [%3])")
        .arg(identifier, QString::number(physicalKey),
             hotKeyModifierNames(modifiers).join(QStringLiteral(", ")));
}

QString HotKey::combinationText() const {
    QStringList parts = hotKeyModifierNames(modifiers);
    // A key without a name shows its usage in hexadecimal: 458796 would read "0x7002c".
    parts.append(physicalKeyName(physicalKey)
                     .value_or(QStringLiteral("0x") + QString::number(physicalKey, 16)));
    return parts.join(QLatin1Char('+'));
}

} // namespace varnette::app
