#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace varnette::app {

// The physical keys a hot key can name, by USB HID usage (usage page in the upper 16 bits,
// usage in the lower 16): the keyboard page 0x07 and the media keys of the consumer page
// 0x0C. Names are the W3C UI Events key codes ("KeyB", "Space", "ArrowLeft",
// "MediaPlayPause"), which name the key's place on the keyboard, not the character it types.

inline constexpr qint64 kHidKeyboardPage = 0x07;
inline constexpr qint64 kHidConsumerPage = 0x0C;

constexpr qint64 hidUsage(qint64 page, qint64 usage) {
    return (page << 16) | usage;
}

// The key's name; none for a usage that names no known key.
std::optional<QString> physicalKeyName(qint64 usage);
bool isKnownPhysicalKey(qint64 usage);
// Every known usage, ascending.
QList<qint64> knownPhysicalKeys();

} // namespace varnette::app
