#pragma once

#include "app/core/storage/box_key.h"
#include "app/core/storage/box_value.h"

#include <QByteArray>
#include <QByteArrayView>
#include <optional>
#include <vector>

namespace varnette::app {

class BoxAdapterRegistry;
class BoxWriter;

// The standard CRC-32 (zlib's) that ends every frame.
quint32 boxCrc32(QByteArrayView bytes);

// Appends one frame to the writer: length, key, value (none for a deletion), CRC-32.
// Answers the frame's length.
quint32 writeFrame(BoxWriter& writer, const BoxKey& key, const BoxValue* value);

// One decoded frame and where it lies in the file.
struct BoxFrame {
    BoxKey key;
    std::optional<BoxValue> value; // absent: a deletion
    qint64 offset;
    quint32 length;
};

// The frames of a box file up to the first bad one (too short, bad length or bad checksum).
struct BoxFileScan {
    std::vector<BoxFrame> frames;
    qint64 goodLength = 0; // where the first bad frame begins, or the file's size
};

// Decodes a whole box file. A frame with a good checksum whose content doesn't decode fails
// with BoxDecodeError: that is no torn write but data this program cannot read. Without
// `keepValues` each value is dropped as soon as it decoded (a put's frame holds a null value
// then), so that a large box's records never pile up in memory.
BoxFileScan scanBoxFile(QByteArrayView bytes, const BoxAdapterRegistry& registry,
                        bool keepValues = true);

// One whole frame of `value` under `key`, as a write appends it. Touches nothing but its
// arguments, so it may run on any thread while the registry is not changed.
QByteArray encodeBoxFrame(const BoxKey& key, const BoxValue& value,
                          const BoxAdapterRegistry& registry);

// The value of one frame read back from the file, `frame` being its bytes from the length on.
// Fails with BoxFileError when they are not the frame of a value that was written there.
BoxValue decodeFrameValue(QByteArrayView frame, const BoxAdapterRegistry& registry);

} // namespace varnette::app
