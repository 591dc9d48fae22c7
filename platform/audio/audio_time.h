#pragma once

#include <QByteArray>
#include <chrono>
#include <cmath>
#include <optional>

namespace varnette::audio {

// libmpv counts in seconds (doubles); the player in microseconds.
inline std::chrono::microseconds fromMpvSeconds(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) {
        return std::chrono::microseconds{0};
    }
    return std::chrono::microseconds{std::llround(seconds * 1e6)};
}

inline double toMpvSeconds(std::chrono::microseconds time) {
    return static_cast<double>(time.count()) / 1e6;
}

// As command and option text; QByteArray::number does not follow the locale.
inline QByteArray mpvSecondsText(std::chrono::microseconds time) {
    return QByteArray::number(toMpvSeconds(time), 'f', 6);
}

} // namespace varnette::audio
