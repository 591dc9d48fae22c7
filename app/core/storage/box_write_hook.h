#pragma once

#include <QByteArrayView>
#include <QFile>
#include <functional>

namespace varnette::app {

// Writes `bytes` into `file` at `offset` and answers how many bytes it wrote (-1 on error).
// The store always writes at its own position rather than appending (O_APPEND would ignore
// a seek back after a failed write). Tests put a failing one in its place.
using BoxWriteHook = std::function<qint64(QFile& file, qint64 offset, QByteArrayView bytes)>;

qint64 writeAtOffset(QFile& file, qint64 offset, QByteArrayView bytes);

// Forces what the operating system holds of the open file or folder `descriptor` to the
// disk; answers false with errno set when it could not. Compaction syncs its new file and
// the folder through it. Tests put a failing one in its place.
using BoxSyncHook = std::function<bool(int descriptor)>;

bool syncDescriptor(int descriptor);

} // namespace varnette::app
