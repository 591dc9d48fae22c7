/*
 * Drives one libmpv handle from the thread that owns the client object, sending requests
 * asynchronously and reading the answers from libmpv's event queue. A wakeup posts drainEvents,
 * which reads until the queue is empty and gives each event to dispatch. Replies are matched by id
 * to the handlers stored in m_replies; other events go to the handler given at construction. Once
 * destroy has cleared m_handle, new requests throw and a drain still queued returns at once.
 */
#include "platform/audio/mpv_client.h"

#include "platform/audio/audio_errors.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <clocale>

namespace varnette::audio {

namespace {

// Ids of requests whose reply nobody waits for: libmpv still answers, the answer is dropped.
constexpr quint64 unanswered = 0;

} // namespace

MpvClient::MpvClient(const MpvApi& api, const MpvOptions& options, EventHandler onEvent,
                     QObject* parent)
    : QObject(parent)
    , m_api(api)
    , m_onEvent(std::move(onEvent)) {
    if (!QCoreApplication::instance()) {
        throw AudioBackendUnavailableError(
            QStringLiteral("the audio player needs the Qt application object first"));
    }
    std::setlocale(LC_NUMERIC, "C");
    m_handle = m_api.create();
    if (!m_handle) {
        throw AudioBackendUnavailableError(QStringLiteral("libmpv could not create a player"));
    }
    // Options go in between create and initialize, because some of them, such as "config", count
    // only while libmpv starts.
    for (const auto& [name, value] : options) {
        const int result = m_api.set_option_string(m_handle, name.constData(), value.constData());
        if (result < 0) {
            const auto reason = errorText(result);
            // The handle is ended by hand: a constructor that throws gets no destructor call.
            m_api.terminate_destroy(std::exchange(m_handle, nullptr));
            throw AudioBackendUnavailableError(
                QStringLiteral("libmpv refused the option %1=%2: %3")
                    .arg(QString::fromUtf8(name), QString::fromUtf8(value), reason));
        }
    }
    if (const int result = m_api.initialize(m_handle); result < 0) {
        const auto reason = errorText(result);
        m_api.terminate_destroy(std::exchange(m_handle, nullptr));
        throw AudioBackendUnavailableError(
            QStringLiteral("libmpv could not start: %1").arg(reason));
    }
    // libmpv keeps a bare pointer to this Wakeup, so it must outlive the registration; destroy
    // withdraws the callback before the members go.
    m_wakeup = std::make_unique<Wakeup>();
    m_wakeup->client = this;
    m_api.set_wakeup_callback(m_handle, &MpvClient::onWakeup, m_wakeup.get());
    // Events queued before the callback was set would otherwise wait for the next one.
    onWakeup(m_wakeup.get());
}

MpvClient::~MpvClient() {
    destroy();
}

void MpvClient::destroy() {
    if (!m_handle) {
        return;
    }
    // libmpv takes the callback's lock here: once it returns, no wakeup runs any more, so no
    // call can be posted to this object while it goes away.
    m_api.set_wakeup_callback(m_handle, nullptr, nullptr);
    // The exchange clears m_handle before the shutdown begins, so isAlive() is already false
    // during it and a second destroy returns early.
    m_api.terminate_destroy(std::exchange(m_handle, nullptr));
    m_replies.clear();
}

QString MpvClient::errorText(int error) const {
    return QString::fromUtf8(m_api.error_string(error));
}

void MpvClient::onWakeup(void* data) {
    auto* wakeup = static_cast<Wakeup*>(data);
    // One queued drain at a time is enough: it empties the whole queue.
    if (wakeup->posted.exchange(true)) {
        return;
    }
    MpvClient* client = wakeup->client;
    // With client as the context object, Qt runs the lambda on that object's thread and drops it
    // if the object is deleted first.
    QMetaObject::invokeMethod(
        client, [client] { client->drainEvents(); }, Qt::QueuedConnection);
}

void MpvClient::drainEvents() {
    if (!m_handle) {
        return;
    }
    // Cleared before reading, so that an event arriving meanwhile posts another drain.
    m_wakeup->posted.store(false);
    // A handler may dispose of the player, or delete it, from inside its event.
    const QPointer<MpvClient> self(this);
    // self is tested first: after a handler has deleted the client, reading m_handle would touch
    // freed memory.
    while (self && m_handle) {
        // A timeout of 0 returns at once, with MPV_EVENT_NONE for an empty queue. The event is
        // valid only until the next wait_event, so dispatch has to finish with it before the loop
        // goes on.
        const mpv_event* event = m_api.wait_event(m_handle, 0);
        if (!event || event->event_id == MPV_EVENT_NONE) {
            break;
        }
        dispatch(*event);
    }
}

void MpvClient::dispatch(const mpv_event& event) {
    switch (event.event_id) {
    case MPV_EVENT_COMMAND_REPLY:
    case MPV_EVENT_SET_PROPERTY_REPLY:
    case MPV_EVENT_GET_PROPERTY_REPLY: {
        const auto found = m_replies.find(event.reply_userdata);
        if (found == m_replies.end()) {
            return;
        }
        // Moved out and erased before the call, since the handler may send a new request, which
        // inserts into m_replies, or call destroy, which clears it.
        auto onReply = std::move(found->second);
        m_replies.erase(found);
        MpvReply reply{event.error, {}};
        if (event.error >= 0 && event.event_id == MPV_EVENT_COMMAND_REPLY) {
            reply.data = mpvNodeToVariant(static_cast<mpv_event_command*>(event.data)->result);
        } else if (event.error >= 0 && event.event_id == MPV_EVENT_GET_PROPERTY_REPLY) {
            const auto* property = static_cast<mpv_event_property*>(event.data);
            if (property->format == MPV_FORMAT_NODE && property->data) {
                reply.data = mpvNodeToVariant(*static_cast<mpv_node*>(property->data));
            }
        }
        onReply(reply);
        return;
    }
    default:
        m_onEvent(event);
    }
}

quint64 MpvClient::expect(ReplyHandler onReply) {
    if (!onReply) {
        return unanswered;
    }
    // Ids start at 1, so the 0 of a request without a handler matches no entry and dispatch drops
    // its reply.
    const auto id = m_nextReplyId++;
    m_replies.emplace(id, std::move(onReply));
    return id;
}

void MpvClient::check(int result, const char* what) const {
    if (result < 0) {
        throw AudioCommandError(
            QStringLiteral("libmpv refused %1: %2").arg(QLatin1String(what), errorText(result)),
            result);
    }
}

// Needs a live handle. The id is the caller's own and never enters m_replies, as changes arrive as
// events and not as replies.
void MpvClient::observe(const char* name, mpv_format format, quint64 id) {
    check(m_api.observe_property(m_handle, id, name, format), name);
}

void MpvClient::command(const MpvValue& arguments, ReplyHandler onReply) {
    if (!m_handle) {
        throw AudioPlayerDisposedError(QStringLiteral("the audio player was disposed"));
    }
    MpvNode node(arguments);
    const auto id = expect(std::move(onReply));
    const int result = m_api.command_node_async(m_handle, id, node.get());
    // A refused request gets no reply, so its entry would linger until destroy. Erasing id 0
    // removes nothing.
    if (result < 0) {
        m_replies.erase(id);
    }
    check(result, "a command");
}

void MpvClient::setProperty(const char* name, const MpvValue& value, ReplyHandler onReply) {
    if (!m_handle) {
        throw AudioPlayerDisposedError(QStringLiteral("the audio player was disposed"));
    }
    MpvNode node(value);
    const auto id = expect(std::move(onReply));
    const int result = m_api.set_property_async(m_handle, id, name, MPV_FORMAT_NODE, node.get());
    if (result < 0) {
        m_replies.erase(id);
    }
    check(result, name);
}

void MpvClient::getProperty(const char* name, ReplyHandler onReply) {
    if (!m_handle) {
        throw AudioPlayerDisposedError(QStringLiteral("the audio player was disposed"));
    }
    const auto id = expect(std::move(onReply));
    // MPV_FORMAT_NODE leaves the type to the property; dispatch turns what comes back into a
    // QVariant.
    const int result = m_api.get_property_async(m_handle, id, name, MPV_FORMAT_NODE);
    if (result < 0) {
        m_replies.erase(id);
    }
    check(result, name);
}

} // namespace varnette::audio
