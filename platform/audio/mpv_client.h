#pragma once

#include "platform/audio/mpv_api.h"
#include "platform/audio/mpv_options.h"
#include "platform/audio/mpv_value.h"

#include <QObject>
#include <QVariant>
#include <atomic>
#include <functional>
#include <memory>
#include <unordered_map>

namespace varnette::audio {

// The answer to one asynchronous request: libmpv's error code (0 or more: success) and the
// returned data (a command's result or a property's value).
struct MpvReply {
    int error = 0;
    QVariant data;

    bool ok() const { return error >= 0; }
};

// One libmpv handle on the UI thread. libmpv's wakeup callback, which runs on one of its own
// threads, only posts a queued call; the UI thread then drains the event queue without
// waiting. Requests never block: their replies come back through the same queue, in order
// with the events, and are handed to the callback given with the request.
class MpvClient : public QObject {
    Q_OBJECT
public:
    using EventHandler = std::function<void(const mpv_event&)>;
    using ReplyHandler = std::function<void(const MpvReply&)>;

    // Sets LC_NUMERIC to "C" (libmpv refuses to start otherwise), creates and initialises the
    // handle. Needs the Qt application object, whose creation resets the locale. Throws
    // AudioBackendUnavailableError.
    MpvClient(const MpvApi& api, const MpvOptions& options, EventHandler onEvent,
              QObject* parent = nullptr);
    ~MpvClient() override;

    // Ends the handle and joins libmpv's threads. Replies still open are dropped. Idempotent.
    void destroy();
    bool isAlive() const { return m_handle != nullptr; }

    const MpvApi& api() const { return m_api; }
    QString errorText(int error) const;

    // Property changes arrive as MPV_EVENT_PROPERTY_CHANGE with `id` as reply_userdata.
    void observe(const char* name, mpv_format format, quint64 id);

    // Each throws AudioCommandError when libmpv refuses the request outright; otherwise the
    // handler (when given) runs with the reply.
    void command(const MpvValue& arguments, ReplyHandler onReply = {});
    void setProperty(const char* name, const MpvValue& value, ReplyHandler onReply = {});
    void getProperty(const char* name, ReplyHandler onReply);

private:
    struct Wakeup {
        MpvClient* client;
        std::atomic<bool> posted{false};
    };

    static void onWakeup(void* data);
    void drainEvents();
    void dispatch(const mpv_event& event);
    quint64 expect(ReplyHandler onReply);
    void check(int result, const char* what) const;

    MpvApi m_api;
    EventHandler m_onEvent;
    mpv_handle* m_handle = nullptr;
    std::unique_ptr<Wakeup> m_wakeup;
    std::unordered_map<quint64, ReplyHandler> m_replies;
    quint64 m_nextReplyId = 1;
};

} // namespace varnette::audio
