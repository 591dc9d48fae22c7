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

} // namespace varnette::app
