#pragma once

// Readable gtest failures for the hot-key records.
#include "app/core/host_plugins/hot_key.h"
#include "app/core/hotkeys/hotkey_binding.h"

#include <ostream>

namespace varnette::app {

inline void PrintTo(const HotKey& hotKey, std::ostream* out) {
    *out << hotKey.toString().toStdString();
}

inline void PrintTo(const HotkeyBinding& binding, std::ostream* out) {
    *out << binding.toString().toStdString();
}

} // namespace varnette::app
