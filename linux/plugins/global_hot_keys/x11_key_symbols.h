#pragma once

#include <QtGlobal>
#include <optional>

namespace varnette::host {

// The X keysym that the physical key (a USB HID usage) carries on an unshifted US layout:
// the keyboard's key codes are then found by keysym, whatever layout the server has.
// Letters map to their lower-case keysym, keypad digits to KP_0..KP_9 (the key code is the
// same with NumLock on or off). None for a usage of no known key.
std::optional<quint32> keysymForPhysicalKey(qint64 usage);

} // namespace varnette::host
