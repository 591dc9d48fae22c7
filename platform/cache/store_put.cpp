#include "platform/cache/store_put.h"

#include "platform/cache/store_files.h"
#include "platform/cache/worker_result.h"

#include <qcoro/qcorofuture.h>

namespace varnette::cache {

QCoro::Task<CachedFile> putOffTheUiThread(std::shared_ptr<CacheStore> store, QString key,
                                          QByteArray bytes, QString extension) {
    QFuture<WorkerResult<StoredFile>> writing =
        startOnWorker(QThreadPool::globalInstance(),
                      [directory = store->folderForNewFiles(), bytes = std::move(bytes),
                       extension = std::move(extension)] {
                          return writeNewStoreFile(directory, bytes, extension);
                      });
    WorkerResult<StoredFile> written = co_await writing;
    co_return store->adopt(key, written.take());
}

} // namespace varnette::cache
