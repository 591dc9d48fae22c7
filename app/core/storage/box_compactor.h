#pragma once

#include <QFile>
#include <vector>

namespace varnette::app {

// Where one live frame lies in the box file.
struct BoxFrameRange {
    qint64 offset;
    quint32 length;
};

// Copies the bytes of the given frames, sorted by offset, from `source` to the end of
// `target` unchanged, reading and writing through 64,000-byte buffers. Fails with BoxError
// "Could not compact box: Unexpected EOF." when the source ends inside a frame.
void copyFrames(QFile& source, QFile& target, const std::vector<BoxFrameRange>& frames);

} // namespace varnette::app
