#pragma once

#include "platform/cache/cache_store.h"
#include "platform/cache/cached_file.h"
#include "platform/cache/download_request.h"

#include <memory>
#include <qcoro/qcorotask.h>

namespace varnette::cache {

// Downloads the address into the store under the request's key, with the store's limit of
// downloads at a time. While a key is downloading, a second request for it waits for the same
// download instead of fetching again (two downloads of one key would delete each other's file).
// The download runs on its own and stops once none of its callers waits any longer (see
// DownloadRequest::cancellation); a caller that stops waiting fails with CacheCancelledError.
// Fails with CacheDownloadError, CacheFileError, CacheDatabaseError or the client's
// HttpException; nothing is cached then.
QCoro::Task<CachedFile> downloadIntoStore(std::shared_ptr<CacheStore> store,
                                          DownloadRequest request);

// The object of the request's key from the store, downloaded first when the store has none.
QCoro::Task<CachedFile> fetchIntoStore(std::shared_ptr<CacheStore> store, DownloadRequest request);

} // namespace varnette::cache
