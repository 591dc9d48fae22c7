#pragma once

#include "platform/async/cancellable_delay.h"
#include "platform/cache/cached_file.h"

#include <QObject>
#include <exception>
#include <optional>

namespace varnette::cache {

// The end of one download, shared with every caller that asked for the same key meanwhile.
// The download stops (`abort` is cancelled) once every caller that waited for it has stopped
// waiting.
class DownloadOutcome : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    bool isSettled() const { return m_settled; }
    // The file, or rethrows the download's exception. Only once settled.
    CachedFile result() const;

    void succeed(CachedFile file);
    void fail(std::exception_ptr error);

    // A caller starts and stops waiting for the outcome.
    void join() { ++m_waiters; }
    void leave();
    async::CancellationSource* abort() { return &m_abort; }

Q_SIGNALS:
    void settled();

private:
    void settle();

    bool m_settled = false;
    int m_waiters = 0;
    std::optional<CachedFile> m_file;
    std::exception_ptr m_error;
    async::CancellationSource m_abort;
};

} // namespace varnette::cache
