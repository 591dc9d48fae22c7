#include "platform/cache/store_download.h"

#include "platform/cache/download_check.h"
#include "platform/cache/download_outcome.h"
#include "platform/cache/store_file_names.h"
#include "platform/http/http_client.h"

#include <exception>
#include <optional>
#include <qcoro/qcorosignal.h>

namespace varnette::cache {

namespace {

QCoro::Task<CachedFile> fetch(std::shared_ptr<CacheStore> store, QUrl url, QString key,
                              http::HttpHeaders headers) {
    auto slot = co_await store->limiter().acquire();
    http::HttpRequest request;
    request.method = "GET";
    request.path = url.toString(QUrl::FullyEncoded);
    request.headers = std::move(headers);
    request.responseType = http::ResponseType::bytes;
    const auto response = co_await store->httpClient().request(std::move(request));
    slot.reset();
    checkCompleteBody(response);
    co_return store->put(key, response.body,
                         downloadExtension(url, response.header(u"Content-Type")));
}

QCoro::Task<CachedFile> awaitOutcome(std::shared_ptr<DownloadOutcome> outcome) {
    if (!outcome->isSettled()) {
        co_await qCoro(outcome.get(), &DownloadOutcome::settled);
    }
    co_return outcome->result();
}

} // namespace

QCoro::Task<CachedFile> downloadIntoStore(std::shared_ptr<CacheStore> store,
                                          DownloadRequest request) {
    const QUrl url = checkedDownloadUrl(request.url);
    const QString key = request.effectiveKey();
    if (const auto running = store->downloads().value(key)) {
        co_return co_await awaitOutcome(running);
    }
    const auto outcome = std::make_shared<DownloadOutcome>();
    store->downloads().insert(key, outcome);
    std::optional<CachedFile> file;
    std::exception_ptr error;
    try {
        file = co_await fetch(store, url, key, std::move(request.headers));
    } catch (...) {
        error = std::current_exception();
    }
    // Out of the book before the waiters resume: one that asks again starts afresh.
    store->downloads().remove(key);
    if (error) {
        outcome->fail(error);
        std::rethrow_exception(error);
    }
    outcome->succeed(*file);
    co_return *file;
}

QCoro::Task<CachedFile> fetchIntoStore(std::shared_ptr<CacheStore> store, DownloadRequest request) {
    if (auto cached = store->lookUp(request.effectiveKey())) {
        co_return *cached;
    }
    co_return co_await downloadIntoStore(std::move(store), std::move(request));
}

} // namespace varnette::cache
