#pragma once

// The frames a window puts on the X display, seen from outside the program as a person sees
// them: the X server's damage reports on the window, read on a thread of its own so that the
// caller's waiting never delays a reading. A swap that reaches the server in several pieces
// counts once. Optionally the pixels of one small rectangle are read at every frame, to tell
// which frame first drew a change there.
#include <QImage>
#include <QRect>
#include <QtGlobal>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

struct xcb_connection_t;

namespace varnette::bench {

using Clock = std::chrono::steady_clock;

struct Frame {
    Clock::time_point at;
    // A hash of the probe rectangle's pixels after the frame, 0 without a probe.
    quint64 probe = 0;
    // The samples of the program's main thread taken by then, and of them those out of its
    // event loop's wait.
    qint64 samples = 0;
    qint64 outOfLoop = 0;
};

class FrameWatcher {
public:
    // Watches the X window `window` on the display of $DISPLAY, and every 2 ms whether the main
    // thread of process `pid` waits for events.
    FrameWatcher(uint32_t window, qint64 pid);
    ~FrameWatcher();

    // False when the display has no damage extension or the window cannot be watched.
    bool watching() const { return m_watching; }

    // The rectangle (in the window's coordinates) read at every frame from now on.
    void setProbe(QRect rect);
    // A hash of the probe rectangle's pixels now.
    quint64 readProbe();

    // The window's pixels now (a 24-bit visual of 32 bits a pixel, as Xvfb's default screen).
    QImage grab(QSize size);

    // The samples of the main thread so far: {taken, out of its event loop's wait}.
    std::pair<qint64, qint64> samples() const;

    // The frames that came after `since`.
    std::vector<Frame> framesSince(Clock::time_point since) const;
    // When the last frame came, or the epoch before any.
    Clock::time_point lastFrame() const;

private:
    void watch();
    quint64 hashOf(xcb_connection_t* connection, QRect rect) const;

    xcb_connection_t* m_connection = nullptr;
    uint32_t m_window = 0;
    qint64 m_pid = 0;
    uint32_t m_damage = 0;
    uint8_t m_firstEvent = 0;
    bool m_watching = false;
    mutable std::mutex m_mutex;
    std::vector<Frame> m_frames;
    QRect m_probe;
    std::atomic<qint64> m_samples{0};
    std::atomic<qint64> m_outOfLoop{0};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::thread m_sampler;
};

} // namespace varnette::bench
