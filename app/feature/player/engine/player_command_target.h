#pragma once

#include <chrono>
#include <qcoro/qcorotask.h>

namespace varnette::app {

// What the media session handler forwards the system's commands to: the player controller.
class PlayerCommandTarget {
public:
    virtual ~PlayerCommandTarget() = default;

    virtual QCoro::Task<void> play() = 0;
    virtual QCoro::Task<void> pause() = 0;
    virtual QCoro::Task<void> stop() = 0;
    virtual QCoro::Task<void> seek(std::chrono::microseconds position) = 0;
    virtual QCoro::Task<void> skipToNext() = 0;
    virtual QCoro::Task<void> skipToPrevious() = 0;
    virtual QCoro::Task<void> setVolume(double volume) = 0;
};

} // namespace varnette::app
