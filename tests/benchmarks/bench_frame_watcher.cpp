/*
 * Records when a window of another process is redrawn, using the X server's Damage reports. One
 * thread waits for the reports, hashes a chosen probe rectangle and appends a frame, while a
 * second samples every 2 ms or so whether the process waits for events. Each frame carries the
 * running sample counts, so two frames can be subtracted to see how busy the process was between
 * them. The mutex guards the frames and the probe; the counts are read without it. Callers set a
 * probe, then ask for the frames after a moment.
 */
#include "tests/benchmarks/bench_frame_watcher.h"

#include "tests/benchmarks/bench_process_support.h"

#include <algorithm>
#include <cstdlib>
#include <poll.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

namespace varnette::bench {

namespace {

// Pieces of one swap reach the server within this of each other; two frames never do.
constexpr auto kSameFrame = std::chrono::milliseconds(3);

// FNV-1a over the bytes; the multiplication is meant to wrap at 64 bits. Setting the lowest bit
// makes two hashes that differ only there equal, which hardly matters for telling whether pixels
// changed.
quint64 fnv1a(const uint8_t* data, int length) {
    quint64 hash = 14695981039346656037ull;
    for (int i = 0; i < length; ++i) {
        hash = (hash ^ data[i]) * 1099511628211ull;
    }
    return hash | 1; // never 0, which says "no probe"
}

} // namespace

// Each failed step returns before m_watching is set and before a thread starts, so an object
// without Damage support records no frames but can still be destroyed.
FrameWatcher::FrameWatcher(uint32_t window, qint64 pid)
    : m_window(window)
    , m_pid(pid) {
    m_connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(m_connection)) {
        return;
    }
    // This reply belongs to the connection and must not be freed, unlike the version reply below.
    const xcb_query_extension_reply_t* extension =
        xcb_get_extension_data(m_connection, &xcb_damage_id);
    if (!extension || !extension->present) {
        return;
    }
    m_firstEvent = extension->first_event;
    // The Damage extension wants its version negotiated before other requests. The answer is not
    // needed, only freed.
    free(xcb_damage_query_version_reply(
        m_connection,
        xcb_damage_query_version(m_connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr));
    m_damage = xcb_generate_id(m_connection);
    // The checked form brings an error, such as a window that no longer exists, back here instead
    // of into the event queue. At this report level the server speaks up only when the damage goes
    // from empty to non-empty, so watch has to clear it after each report.
    xcb_void_cookie_t created = xcb_damage_create_checked(m_connection, m_damage, m_window,
                                                          XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
    if (xcb_generic_error_t* error = xcb_request_check(m_connection, created)) {
        free(error);
        return;
    }
    m_watching = true;
    m_thread = std::thread([this] { watch(); });
    m_sampler = std::thread([this] {
        while (!m_stop) {
            const bool waits = waitsForEvents(m_pid);
            // The count out of the loop first: a reader never sees more of them than taken.
            m_outOfLoop += waits ? 0 : 1;
            ++m_samples;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
}

// The threads must end before the connection they use is closed. Both are started together, so one
// test covers the two joins. The disconnect is also due after a failed connect, since xcb returns
// an object even then.
FrameWatcher::~FrameWatcher() {
    m_stop = true;
    if (m_thread.joinable()) {
        m_thread.join();
        m_sampler.join();
    }
    xcb_disconnect(m_connection);
}

void FrameWatcher::setProbe(QRect rect) {
    std::lock_guard lock(m_mutex);
    m_probe = rect;
}

quint64 FrameWatcher::readProbe() {
    QRect probe;
    {
        std::lock_guard lock(m_mutex);
        probe = m_probe;
    }
    // A connection of its own: the watching thread owns the other's replies.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const quint64 hash = hashOf(connection, probe);
    xcb_disconnect(connection);
    return hash;
}

// Gives a null image if the server refuses or the data is not four bytes a pixel; 480 by 270 must
// come to 518,400 bytes.
QImage FrameWatcher::grab(QSize size) {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    xcb_get_image_reply_t* reply =
        xcb_get_image_reply(connection,
                            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_window, 0, 0,
                                          static_cast<uint16_t>(size.width()),
                                          static_cast<uint16_t>(size.height()), ~0u),
                            nullptr);
    QImage image;
    if (reply && xcb_get_image_data_length(reply) == size.width() * size.height() * 4) {
        // The QImage only wraps the reply's memory, so it is copied before the reply is freed.
        image = QImage(xcb_get_image_data(reply), size.width(), size.height(), QImage::Format_RGB32)
                    .copy();
    }
    free(reply);
    xcb_disconnect(connection);
    return image;
}

// Returns 0 for an empty rectangle or a failed read, which no real hash can equal. It waits for
// the server's answer, so callers copy the probe out and release the mutex first.
quint64 FrameWatcher::hashOf(xcb_connection_t* connection, QRect rect) const {
    if (rect.isEmpty()) {
        return 0;
    }
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_window,
                      static_cast<int16_t>(rect.x()), static_cast<int16_t>(rect.y()),
                      static_cast<uint16_t>(rect.width()), static_cast<uint16_t>(rect.height()),
                      ~0u),
        nullptr);
    if (!image) {
        return 0;
    }
    const quint64 hash = fnv1a(xcb_get_image_data(image), xcb_get_image_data_length(image));
    free(image);
    return hash;
}

// The sampler may be between its two increments, with 5 out of the loop and only 4 samples
// counted. Taking the larger gives 5 and 5, so the share never passes the whole.
std::pair<qint64, qint64> FrameWatcher::samples() const {
    const qint64 outOfLoop = m_outOfLoop.load();
    return {std::max(m_samples.load(), outOfLoop), outOfLoop};
}

// Strictly later: a frame stamped exactly at since is left out.
std::vector<Frame> FrameWatcher::framesSince(Clock::time_point since) const {
    std::lock_guard lock(m_mutex);
    std::vector<Frame> frames;
    for (const Frame& frame : m_frames) {
        if (frame.at > since) {
            frames.push_back(frame);
        }
    }
    return frames;
}

// Gives the clock's epoch while no frame has been seen. For a frame drawn in pieces it is the time
// of the first piece.
Clock::time_point FrameWatcher::lastFrame() const {
    std::lock_guard lock(m_mutex);
    return m_frames.empty() ? Clock::time_point() : m_frames.back().at;
}

void FrameWatcher::watch() {
    pollfd display{xcb_get_file_descriptor(m_connection), POLLIN, 0};
    while (!m_stop) {
        bool damaged = false;
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            // Clears the top bit, which marks events sent by a client, before comparing. With a
            // first event of 91, both 91 and 219 match.
            damaged = damaged || (event->response_type & ~0x80) == m_firstEvent + XCB_DAMAGE_NOTIFY;
            free(event);
        }
        if (damaged) {
            // Stamped before the requests below, so the time spent reading the probe does not make
            // the frame look later.
            const Clock::time_point now = Clock::now();
            // Reports again at the next drawing.
            xcb_damage_subtract(m_connection, m_damage, XCB_NONE, XCB_NONE);
            // With an empty probe hashOf sends nothing, so without this the subtract could stay in
            // the buffer and no further report would come.
            xcb_flush(m_connection);
            QRect probe;
            {
                std::lock_guard lock(m_mutex);
                probe = m_probe;
            }
            const quint64 hash = hashOf(m_connection, probe);
            const auto [samples, outOfLoop] = this->samples();
            std::lock_guard lock(m_mutex);
            // Measured from the first piece, whose time and counts are kept; only the hash is
            // renewed. Pieces at 0, 2 and 4 ms make two frames, as the third is too far from the
            // first.
            if (!m_frames.empty() && now - m_frames.back().at < kSameFrame) {
                m_frames.back().probe = hash;
            } else {
                m_frames.push_back({now, hash, samples, outOfLoop});
            }
            // Waiting for the image reply may have moved new events into xcb's own queue, where
            // poll cannot see them, so the queue is emptied again first.
            continue;
        }
        // The 5 ms limit lets the loop notice m_stop even if nothing is drawn.
        poll(&display, 1, 5);
    }
}

} // namespace varnette::bench
