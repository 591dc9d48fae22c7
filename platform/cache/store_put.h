#pragma once

#include "platform/cache/cache_store.h"
#include "platform/cache/cached_file.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <qcoro/qcorotask.h>

namespace varnette::cache {

// CacheStore::put with the file written on a worker thread: only the index is touched on the
// calling (UI) thread.
QCoro::Task<CachedFile> putOffTheUiThread(std::shared_ptr<CacheStore> store, QString key,
                                          QByteArray bytes, QString extension);

} // namespace varnette::cache
