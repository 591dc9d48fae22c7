/*
 * Copies byte ranges from one file to another through a read window over the source and a buffer
 * of pending output. Small neighbouring frames thus share one read and one write, and sorted
 * ranges let the window move only forward. Flushing and syncing the target is left to the caller.
 */
#include "app/core/storage/box_compactor.h"

#include "app/core/storage/box_errors.h"

#include <algorithm>

namespace varnette::app {

namespace {

constexpr qsizetype kBufferSize = 64000;

void writeAll(QFile& target, QByteArray& pending) {
    if (target.write(pending) != pending.size()) {
        throw BoxFileError(QStringLiteral("Could not compact box: %1").arg(target.errorString()));
    }
    pending.clear();
}

} // namespace

void copyFrames(QFile& source, QFile& target, const std::vector<BoxFrameRange>& frames) {
    QByteArray input(kBufferSize, Qt::Uninitialized);
    qint64 inputStart = 0; // file offset of input[0]
    qint64 inputEnd = 0;   // file offset after the last byte read
    QByteArray pending;
    pending.reserve(kBufferSize);

    for (const BoxFrameRange& frame : frames) {
        qint64 position = frame.offset;
        qint64 left = frame.length;
        while (left > 0) {
            // The window covers inputStart up to but not including inputEnd; it starts empty, so
            // the first frame triggers a read.
            if (position < inputStart || position >= inputEnd) {
                if (!source.seek(position)) {
                    throw BoxFileError(
                        QStringLiteral("Could not compact box: %1").arg(source.errorString()));
                }
                const qint64 read = source.read(input.data(), kBufferSize);
                if (read < 0) {
                    throw BoxFileError(
                        QStringLiteral("Could not compact box: %1").arg(source.errorString()));
                }
                // Without this stop the loop would never end, because nothing would reduce the
                // bytes left.
                if (read == 0) {
                    throw BoxError(QStringLiteral("Could not compact box: Unexpected EOF."));
                }
                inputStart = position;
                inputEnd = position + read;
            }
            // A frame may straddle windows: 100 bytes at 63,950 in a window ending at 64,000 are
            // taken as 50, then 50 after the next read.
            const qint64 take = std::min(left, inputEnd - position);
            pending.append(input.constData() + (position - inputStart), take);
            position += take;
            left -= take;
            if (pending.size() >= kBufferSize) {
                writeAll(target, pending);
            }
        }
    }
    if (!pending.isEmpty()) {
        writeAll(target, pending);
    }
}

} // namespace varnette::app
