/*
 * Writes the file on a thread of the global pool, then hands its name and length to the store once
 * the coroutine resumes.
 */
#include "platform/cache/store_put.h"

#include "platform/async/worker_result.h"
#include "platform/cache/store_files.h"

#include <qcoro/qcorofuture.h>

namespace varnette::cache {

QCoro::Task<CachedFile> putOffTheUiThread(std::shared_ptr<CacheStore> store, QString key,
                                          QByteArray bytes, QString extension) {
    // The folder is read here, while the lambda is built, so the worker uses its own copies and
    // not the store.
    QFuture<async::WorkerResult<StoredFile>> writing =
        async::startOnWorker(QThreadPool::globalInstance(),
                             [directory = store->folderForNewFiles(), bytes = std::move(bytes),
                              extension = std::move(extension)] {
                                 return writeNewStoreFile(directory, bytes, extension);
                             });
    async::WorkerResult<StoredFile> written = co_await writing;
    // The coroutine holds its own shared_ptr, which keeps the store alive across the wait.
    co_return store->adopt(key, written.take());
}

} // namespace varnette::cache
