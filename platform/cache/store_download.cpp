/*
 * Downloads objects into a store, with concurrent requests for one key sharing a single download.
 * downloadIntoStore finds or enters the key's outcome and spawns runDownload, which waits for a
 * slot, requests, checks and stores the body, then settles the outcome. Each caller waits in its
 * own awaitOutcome, so a cancelled caller ends only its own wait, while the outcome's abort source
 * stops the download itself. The limiter and the outcome take no locks, so this must all stay on
 * the one UI thread.
 */
#include "platform/cache/store_download.h"

#include "platform/async/spawn.h"
#include "platform/cache/cache_errors.h"
#include "platform/cache/download_check.h"
#include "platform/cache/download_outcome.h"
#include "platform/cache/store_file_names.h"
#include "platform/cache/store_put.h"
#include "platform/http/http_client.h"

#include <exception>
#include <optional>
#include <qcoro/qcorosignal.h>

namespace varnette::cache {

namespace {

CacheCancelledError cancelledDownload() {
    return CacheCancelledError(QStringLiteral("The download was cancelled."));
}

QCoro::Task<CachedFile> fetch(std::shared_ptr<CacheStore> store, QUrl url, QString key,
                              http::HttpHeaders headers, async::CancellationSource* abort) {
    auto acquiring = store->limiter().acquire(abort);
    auto slot = co_await acquiring;
    // An empty slot means the abort came while queueing. A granted one is checked as well, since
    // the waiter resumes on a later event loop turn and the abort may fire in between; throwing
    // then frees the place through the slot's destructor.
    if (!slot || abort->isCancelled()) {
        throw cancelledDownload();
    }
    http::HttpRequest request;
    request.method = "GET";
    request.path = url.toString(QUrl::FullyEncoded);
    request.headers = std::move(headers);
    request.responseType = http::ResponseType::bytes;
    request.cancellation = abort;
    const auto response = co_await store->httpClient().request(std::move(request));
    // Checked before storing, so a body cut short never replaces or becomes a cached file.
    checkCompleteBody(response);
    // The place is held until the file is stored: a download is under way until then.
    co_return co_await putOffTheUiThread(store, key, response.body,
                                         downloadExtension(url, response.header(u"Content-Type")));
}

// Runs one download to its end and settles its outcome; nobody awaits it.
QCoro::Task<void> runDownload(std::shared_ptr<CacheStore> store, QUrl url, QString key,
                              http::HttpHeaders headers, std::shared_ptr<DownloadOutcome> outcome) {
    std::optional<CachedFile> file;
    std::exception_ptr error;
    try {
        // The abort source is a member of the outcome, which this coroutine's own shared_ptr keeps
        // alive even after every caller has gone.
        file = co_await fetch(store, url, key, std::move(headers), outcome->abort());
    } catch (...) {
        // Kept rather than rethrown, so that success and failure both pass the removal below and
        // waiters are never left without a settlement.
        error = std::current_exception();
    }
    // Out of the book before the waiters resume: one that asks again starts afresh.
    store->downloads().remove(key);
    if (error) {
        outcome->fail(error);
    } else {
        outcome->succeed(*file);
    }
}

// Ends when the outcome settles or the caller's cancellation fires, whichever comes first.
class OutcomeWait : public QObject {
    Q_OBJECT
public:
    OutcomeWait(DownloadOutcome* outcome, async::CancellationSource* cancellation) {
        connect(outcome, &DownloadOutcome::settled, this, &OutcomeWait::end);
        if (cancellation) {
            connect(cancellation, &async::CancellationSource::cancelled, this, &OutcomeWait::end);
            // A source destroyed without being cancelled ends the wait too; if the outcome is
            // still unsettled, the caller fails as cancelled.
            connect(cancellation, &QObject::destroyed, this, &OutcomeWait::end);
        }
    }

Q_SIGNALS:
    void ended();

private:
    void end() {
        // Several signals can arrive, such as a cancellation and then the source's destruction;
        // only the first may end the wait.
        if (!m_ended) {
            m_ended = true;
            Q_EMIT ended();
        }
    }

    bool m_ended = false;
};

QCoro::Task<CachedFile> awaitOutcome(std::shared_ptr<DownloadOutcome> outcome,
                                     QPointer<async::CancellationSource> cancellation) {
    const auto cancelled = [&cancellation] { return cancellation && cancellation->isCancelled(); };
    // A signal emitted before the connection is made is lost, so waiting on an outcome already
    // settled could hang.
    if (!outcome->isSettled() && !cancelled()) {
        outcome->join();
        auto wait = std::make_unique<OutcomeWait>(outcome.get(), cancellation.data());
        co_await qCoro(wait.get(), &OutcomeWait::ended);
        // Pairs with join(): the last caller to leave an unsettled outcome aborts the download.
        outcome->leave();
    }
    // A settled outcome wins over a cancellation that arrived as well: the caller still gets the
    // file or the download's own exception.
    if (!outcome->isSettled()) {
        throw cancelledDownload();
    }
    co_return outcome->result();
}

} // namespace

QCoro::Task<CachedFile> downloadIntoStore(std::shared_ptr<CacheStore> store,
                                          DownloadRequest request) {
    const QUrl url = checkedDownloadUrl(request.url);
    const QString key = request.effectiveKey();
    // A caller that finds a running download shares its result; its own address is only validated
    // and its headers go unused.
    auto outcome = store->downloads().value(key);
    if (!outcome) {
        if (request.cancellation && request.cancellation->isCancelled()) {
            throw cancelledDownload();
        }
        outcome = std::make_shared<DownloadOutcome>();
        // Entered before spawning, so that runDownload's removal finds the entry however soon it
        // ends. No suspension lies between the lookup and this insert, so two callers cannot both
        // start the key.
        store->downloads().insert(key, outcome);
        async::spawn(runDownload(store, url, key, std::move(request.headers), outcome),
                     QStringLiteral("a cache download"));
    }
    co_return co_await awaitOutcome(std::move(outcome), request.cancellation);
}

QCoro::Task<CachedFile> fetchIntoStore(std::shared_ptr<CacheStore> store, DownloadRequest request) {
    // A hit returns before the address is validated; that happens only on the way to a download.
    if (auto cached = store->lookUp(request.effectiveKey())) {
        co_return *cached;
    }
    co_return co_await downloadIntoStore(std::move(store), std::move(request));
}

} // namespace varnette::cache

#include "store_download.moc"
