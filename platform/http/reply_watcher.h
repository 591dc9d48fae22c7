#pragma once

#include "platform/async/cancellable_delay.h"
#include "platform/http/http_timeouts.h"

#include <QDeadlineTimer>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QTimer>

namespace varnette::http {

// Follows one reply through its three phases (connect, send, receive) with a time-out for
// each, since Qt has only one idle transfer time-out, and holds it to the request's deadline.
// Aborts the reply when a time-out or the deadline runs out, the caller cancels or the body
// grows beyond its limit (the announced length or what has arrived), and tells how it ended
// with `ended`, once.
class ReplyWatcher : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        finished,
        connectTimeout,
        sendTimeout,
        receiveTimeout,
        deadlinePassed,
        cancelled,
        bodyTooLarge
    };

    // `deadline` is the whole request's (forever when it has none).
    ReplyWatcher(QNetworkReply* reply, HttpTimeouts timeouts, QDeadlineTimer deadline,
                 bool uploadsBody, QPointer<async::CancellationSource> cancellation,
                 qint64 maxBodyBytes);

Q_SIGNALS:
    void ended(varnette::http::ReplyWatcher::Outcome outcome);

private:
    enum class Phase { connect, send, receive };

    void enter(Phase phase);
    void restartTimer();
    void onRequestSent();
    void onUploadProgress(qint64 sent, qint64 total);
    void onResponseActivity();
    bool bodyTooLarge() const;
    void end(Outcome outcome);

    QNetworkReply* m_reply;
    HttpTimeouts m_timeouts;
    bool m_uploadsBody;
    qint64 m_maxBodyBytes;
    Phase m_phase = Phase::connect;
    QTimer m_timer;
    QTimer m_deadlineTimer;
    bool m_ended = false;
};

} // namespace varnette::http
