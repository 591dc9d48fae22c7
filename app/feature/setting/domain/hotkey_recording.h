#pragma once

#include "app/core/host_plugins/hot_key.h"

#include <optional>

namespace varnette::app {

// The combination of a key press as Qt reports it (Qt::Key and Qt::KeyboardModifiers): the
// pressed key's place as a USB HID usage of an unshifted US layout, and the held modifiers.
// None for a press of a modifier alone or of a key outside the table.
std::optional<HotKey> hotKeyFromKeyPress(int qtKey, int qtModifiers);

} // namespace varnette::app
