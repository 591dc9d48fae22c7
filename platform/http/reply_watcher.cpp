/*
 * Turns the signals of one network reply into phases and a single final outcome. The phase moves
 * only forward, from connect through send to receive, though it may skip send. One timer is
 * restarted for each phase and each sign of progress, while a second one runs untouched towards
 * the deadline. Every way to end goes through `end`, where the first outcome wins. The reply is
 * not owned here and must stay alive while the watcher may still use it.
 */
#include "platform/http/reply_watcher.h"

#include <algorithm>

namespace varnette::http {

ReplyWatcher::ReplyWatcher(QNetworkReply* reply, HttpTimeouts timeouts, QDeadlineTimer deadline,
                           bool uploadsBody, QPointer<async::CancellationSource> cancellation,
                           qint64 maxBodyBytes)
    : m_reply(reply)
    , m_timeouts(timeouts)
    , m_uploadsBody(uploadsBody)
    , m_maxBodyBytes(maxBodyBytes) {
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        switch (m_phase) {
        case Phase::connect:
            end(Outcome::connectTimeout);
            break;
        case Phase::send:
            end(Outcome::sendTimeout);
            break;
        case Phase::receive:
            end(Outcome::receiveTimeout);
            break;
        }
    });
    connect(reply, &QNetworkReply::requestSent, this, &ReplyWatcher::onRequestSent);
    connect(reply, &QNetworkReply::uploadProgress, this, &ReplyWatcher::onUploadProgress);
    connect(reply, &QNetworkReply::metaDataChanged, this, &ReplyWatcher::onResponseActivity);
    connect(reply, &QNetworkReply::readyRead, this, &ReplyWatcher::onResponseActivity);
    connect(reply, &QNetworkReply::downloadProgress, this, &ReplyWatcher::onResponseActivity);
    connect(reply, &QNetworkReply::finished, this, [this] { end(Outcome::finished); });
    if (cancellation) {
        connect(cancellation, &async::CancellationSource::cancelled, this,
                [this] { end(Outcome::cancelled); });
    }
    enter(Phase::connect);
    if (!deadline.isForever()) {
        m_deadlineTimer.setSingleShot(true);
        m_deadlineTimer.setTimerType(Qt::PreciseTimer);
        connect(&m_deadlineTimer, &QTimer::timeout, this, [this] { end(Outcome::deadlinePassed); });
        // A deadline that has already passed gives 0, so the timer fires from the event loop and
        // not inside the constructor, where nobody could be connected to `ended` yet.
        m_deadlineTimer.start(std::max<qint64>(deadline.remainingTime(), 0));
    }
    if (reply->isFinished() || (cancellation && cancellation->isCancelled())) {
        // Nobody awaits `ended` yet: tell it from the event loop.
        const auto outcome = reply->isFinished() ? Outcome::finished : Outcome::cancelled;
        // With `this` as the context, the queued call is dropped if the watcher is destroyed
        // first. A reply that has finished counts as finished even when the caller has cancelled
        // too.
        QMetaObject::invokeMethod(
            this, [this, outcome] { end(outcome); }, Qt::QueuedConnection);
    }
}

void ReplyWatcher::enter(Phase phase) {
    m_phase = phase;
    restartTimer();
}

// The stop matters when a phase without a limit follows one with a limit. With connect at 5000 ms
// and send at 0, the connect timer would otherwise run on into the upload and end it as a send
// time-out.
void ReplyWatcher::restartTimer() {
    const auto limit = m_phase == Phase::connect ? m_timeouts.connect
                       : m_phase == Phase::send  ? m_timeouts.send
                                                 : m_timeouts.receive;
    if (limit.count() > 0) {
        m_timer.start(limit);
    } else {
        m_timer.stop();
    }
}

// Qt tells this once the headers and the first piece of a body went out, so a body may
// still be uploading.
void ReplyWatcher::onRequestSent() {
    // Upload progress or an early answer may have moved the phase on already, and this signal must
    // not take it back.
    if (m_phase == Phase::connect) {
        enter(m_uploadsBody ? Phase::send : Phase::receive);
    }
}

// For a body of 100 bytes, a report of 40 during connect enters send, 70 restarts the send limit
// and 100 enters receive. Reports of nothing sent are no progress and leave the timer alone. When
// the total is unknown (-1), the send phase lasts until the answer begins.
void ReplyWatcher::onUploadProgress(qint64 sent, qint64 total) {
    if (m_phase == Phase::receive || sent <= 0) {
        return;
    }
    if (total > 0 && sent >= total) {
        enter(Phase::receive);
    } else if (m_phase == Phase::connect) {
        enter(Phase::send);
    } else {
        restartTimer();
    }
}

// The size is checked before the timer, so each new piece is measured as it arrives. A server may
// answer before the upload is complete; the phase then goes straight to receive, and later upload
// reports are ignored.
void ReplyWatcher::onResponseActivity() {
    if (bodyTooLarge()) {
        end(Outcome::bodyTooLarge);
        return;
    }
    if (m_phase == Phase::receive) {
        restartTimer();
    } else {
        enter(Phase::receive);
    }
}

// Nothing reads the reply before it finishes, so what is available is all that arrived.
// A HEAD answer announces the length of a body it does not send.
bool ReplyWatcher::bodyTooLarge() const {
    // A body of exactly the limit is accepted; one byte more is too large. The announced length
    // lets an oversized answer end before its body has arrived.
    const QVariant announced = m_reply->header(QNetworkRequest::ContentLengthHeader);
    return m_reply->bytesAvailable() > m_maxBodyBytes ||
           (announced.isValid() && announced.toLongLong() > m_maxBodyBytes &&
            m_reply->operation() != QNetworkAccessManager::HeadOperation);
}

// `ended` is emitted last, so its receivers find both timers stopped and, unless the reply
// finished by itself, the reply aborted. Later calls return at the flag, so a cancellation just
// after a time-out changes nothing.
void ReplyWatcher::end(Outcome outcome) {
    if (m_ended) {
        return;
    }
    m_ended = true;
    m_timer.stop();
    m_deadlineTimer.stop();
    if (outcome != Outcome::finished) {
        // Aborting emits `finished` at once; this watcher has ended already.
        m_reply->abort();
    }
    Q_EMIT ended(outcome);
}

} // namespace varnette::http
