#pragma once

#include <QObject>
#include <QPointer>
#include <chrono>
#include <memory>
#include <qcoro/qcorotask.h>

namespace varnette::async {

// Cancels every delay that was given its token. Cancelling is final.
class CancellationSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    bool isCancelled() const { return m_cancelled; }
    void cancel();

Q_SIGNALS:
    void cancelled();

private:
    bool m_cancelled = false;
};

// Waits `duration` on the event loop. Answers true when the time ran out and false
// when the source was cancelled (or destroyed) first.
QCoro::Task<bool> delay(std::chrono::milliseconds duration,
                        QPointer<CancellationSource> source = {});

} // namespace varnette::async
