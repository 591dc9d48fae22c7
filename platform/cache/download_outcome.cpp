/*
 * Carries one download's file or exception to its waiters, and cancels the download when the last
 * of them leaves before it has settled.
 */
#include "platform/cache/download_outcome.h"

namespace varnette::cache {

CachedFile DownloadOutcome::result() const {
    if (m_error) {
        std::rethrow_exception(m_error);
    }
    return *m_file;
}

void DownloadOutcome::succeed(CachedFile file) {
    m_file = std::move(file);
    settle();
}

void DownloadOutcome::fail(std::exception_ptr error) {
    m_error = std::move(error);
    settle();
}

void DownloadOutcome::leave() {
    if (--m_waiters <= 0 && !m_settled) {
        m_abort.cancel();
    }
}

void DownloadOutcome::settle() {
    // Set before the signal, since a directly connected slot runs at once and may ask isSettled().
    m_settled = true;
    Q_EMIT settled();
}

} // namespace varnette::cache
