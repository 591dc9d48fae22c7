/*
 * Maps combined page-and-usage codes to key names through one hash table, built on the first
 * lookup and then kept. The keyboard page is filled from counted runs of letters, digits and
 * function keys plus a list of single keys; the consumer page adds the media keys. The three
 * public functions read that same table, so name lookup, membership test and listing agree on
 * which keys exist.
 */
#include "app/core/hotkeys/physical_keys.h"

#include <QHash>
#include <algorithm>

namespace varnette::app {

namespace {

QHash<qint64, QString> buildPhysicalKeyTable() {
    QHash<qint64, QString> table;
    // Takes a bare keyboard-page usage and adds the page: 0x2C is stored as 0x7002C, the form
    // lookups expect.
    const auto key = [&](qint64 usage, const QString& name) {
        table.insert(hidUsage(kHidKeyboardPage, usage), name);
    };
    for (int i = 0; i < 26; ++i) {
        // The letters are consecutive: i = 1 gives 0x05 and KeyB, i = 25 gives 0x1D and KeyZ.
        key(0x04 + i, QStringLiteral("Key") + QChar(u'A' + i));
    }
    for (int i = 1; i <= 9; ++i) {
        key(0x1E + i - 1, QStringLiteral("Digit") + QString::number(i));
    }
    // Zero comes after nine (0x26) in the HID order, so it can't be part of the loop above.
    key(0x27, QStringLiteral("Digit0"));
    const struct {
        qint64 usage;
        const char* name;
    } named[] = {{0x28, "Enter"},
                 {0x29, "Escape"},
                 {0x2A, "Backspace"},
                 {0x2B, "Tab"},
                 {0x2C, "Space"},
                 {0x2D, "Minus"},
                 {0x2E, "Equal"},
                 {0x2F, "BracketLeft"},
                 {0x30, "BracketRight"},
                 {0x31, "Backslash"},
                 {0x33, "Semicolon"},
                 {0x34, "Quote"},
                 {0x35, "Backquote"},
                 {0x36, "Comma"},
                 {0x37, "Period"},
                 {0x38, "Slash"},
                 {0x39, "CapsLock"},
                 {0x46, "PrintScreen"},
                 {0x47, "ScrollLock"},
                 {0x48, "Pause"},
                 {0x49, "Insert"},
                 {0x4A, "Home"},
                 {0x4B, "PageUp"},
                 {0x4C, "Delete"},
                 {0x4D, "End"},
                 {0x4E, "PageDown"},
                 {0x4F, "ArrowRight"},
                 {0x50, "ArrowLeft"},
                 {0x51, "ArrowDown"},
                 {0x52, "ArrowUp"},
                 {0x53, "NumLock"},
                 {0x54, "NumpadDivide"},
                 {0x55, "NumpadMultiply"},
                 {0x56, "NumpadSubtract"},
                 {0x57, "NumpadAdd"},
                 {0x58, "NumpadEnter"},
                 {0x62, "Numpad0"},
                 {0x63, "NumpadDecimal"},
                 {0x64, "IntlBackslash"},
                 {0x65, "ContextMenu"},
                 {0x67, "NumpadEqual"},
                 {0xE0, "ControlLeft"},
                 {0xE1, "ShiftLeft"},
                 {0xE2, "AltLeft"},
                 {0xE3, "MetaLeft"},
                 {0xE4, "ControlRight"},
                 {0xE5, "ShiftRight"},
                 {0xE6, "AltRight"},
                 {0xE7, "MetaRight"}};
    for (const auto& entry : named) {
        key(entry.usage, QString::fromLatin1(entry.name));
    }
    for (int i = 1; i <= 9; ++i) {
        // Runs from 0x59 to 0x61; Numpad0 follows at 0x62 and is in the list above.
        key(0x59 + i - 1, QStringLiteral("Numpad") + QString::number(i));
    }
    for (int i = 1; i <= 12; ++i) {
        key(0x3A + i - 1, QStringLiteral("F") + QString::number(i));
    }
    // A second run, 0x68 to 0x73, because the usages right after F12 (0x45) belong to other keys.
    for (int i = 13; i <= 24; ++i) {
        key(0x68 + i - 13, QStringLiteral("F") + QString::number(i));
    }
    const struct {
        qint64 usage;
        const char* name;
    } media[] = {{0xB5, "MediaTrackNext"}, {0xB6, "MediaTrackPrevious"}, {0xB7, "MediaStop"},
                 {0xCD, "MediaPlayPause"}, {0xE2, "AudioVolumeMute"},    {0xE9, "AudioVolumeUp"},
                 {0xEA, "AudioVolumeDown"}};
    for (const auto& entry : media) {
        // The page keeps equal usages apart: 0xE2 is AudioVolumeMute here (0xC00E2) but AltLeft on
        // the keyboard page (0x700E2).
        table.insert(hidUsage(kHidConsumerPage, entry.usage), QString::fromLatin1(entry.name));
    }
    return table;
}

const QHash<qint64, QString>& physicalKeyTable() {
    // Initialised once, even if several threads make the first call together, and not changed
    // afterwards.
    static const QHash<qint64, QString> table = buildPhysicalKeyTable();
    return table;
}

} // namespace

std::optional<QString> physicalKeyName(qint64 usage) {
    const auto found = physicalKeyTable().constFind(usage);
    if (found == physicalKeyTable().cend()) {
        return std::nullopt;
    }
    return *found;
}

bool isKnownPhysicalKey(qint64 usage) {
    return physicalKeyTable().contains(usage);
}

QList<qint64> knownPhysicalKeys() {
    QList<qint64> usages = physicalKeyTable().keys();
    // QHash gives its keys in no fixed order; sorting puts the keyboard page before the consumer
    // page.
    std::sort(usages.begin(), usages.end());
    return usages;
}

} // namespace varnette::app
