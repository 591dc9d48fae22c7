/*
 * Encodes and decodes the frames of a box file. Each holds a little-endian length that counts the
 * whole frame, a key, an optional value and a checksum over all bytes before it. The scan walks a
 * file from its start and ends quietly at the first damaged frame, while decoding a single frame
 * throws on damage, as its place was already known.
 */
#include "app/core/storage/box_frame.h"

#include "app/core/storage/box_errors.h"
#include "app/core/storage/box_reader.h"
#include "app/core/storage/box_writer.h"

#include <QtEndian>
#include <zlib.h>

namespace varnette::app {

namespace {

constexpr qsizetype kLengthBytes = 4;
constexpr qsizetype kChecksumBytes = 4;
constexpr quint32 kShortestFrame = kLengthBytes + kChecksumBytes;

} // namespace

quint32 boxCrc32(QByteArrayView bytes) {
    return static_cast<quint32>(crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()),
                                        static_cast<size_t>(bytes.size())));
}

quint32 writeFrame(BoxWriter& writer, const BoxKey& key, const BoxValue* value) {
    const qsizetype start = writer.size();
    writer.writeUint32(0); // patched once the length is known
    writer.writeKey(key);
    if (value) {
        writer.writeValue(*value);
    }
    // With 16 bytes of key and value the writer has grown by 20, so the length is 24. Counting
    // from start matters when the writer already holds earlier frames.
    const auto length = static_cast<quint32>(writer.size() - start + kChecksumBytes);
    writer.patchUint32(start, length);
    // Must follow the patch, because the checksum covers the length field too.
    writer.writeUint32(boxCrc32(QByteArrayView(writer.bytes()).sliced(start, length - 4)));
    return length;
}

QByteArray encodeBoxFrame(const BoxKey& key, const BoxValue& value,
                          const BoxAdapterRegistry& registry) {
    BoxWriter writer(registry);
    writeFrame(writer, key, &value);
    return writer.bytes();
}

BoxFileScan scanBoxFile(QByteArrayView bytes, const BoxAdapterRegistry& registry, bool keepValues) {
    BoxFileScan scan;
    qint64 offset = 0;
    const qint64 size = bytes.size();
    while (offset < size) {
        const qint64 left = size - offset;
        if (left < kLengthBytes) {
            break;
        }
        const auto length = qFromLittleEndian<quint32>(bytes.data() + offset);
        // The lower bound also keeps the offset advancing on a zero length. The rest is compared
        // in 64 bits: with 20 bytes left, a length of 24 gives 16 < 20 and ends the scan.
        if (length < kShortestFrame || left - kLengthBytes < qint64(length) - kLengthBytes) {
            break;
        }
        const QByteArrayView checked = bytes.sliced(offset, length - kChecksumBytes);
        const auto checksum =
            qFromLittleEndian<quint32>(bytes.data() + offset + length - kChecksumBytes);
        if (boxCrc32(checked) != checksum) {
            break;
        }
        BoxReader reader(checked.sliced(kLengthBytes), registry);
        BoxKey key = reader.readKey();
        std::optional<BoxValue> value;
        if (reader.remaining() > 0) {
            value = reader.readValue();
            // Decoding first still exposes unreadable content, and the null value keeps a put
            // distinct from a deletion.
            if (!keepValues) {
                value = BoxValue();
            }
        }
        scan.frames.push_back({std::move(key), std::move(value), offset, length});
        offset += length;
    }
    scan.goodLength = offset;
    return scan;
}

BoxValue decodeFrameValue(QByteArrayView frame, const BoxAdapterRegistry& registry) {
    const qsizetype size = frame.size();
    // The size test comes first because the reads after it need at least 8 bytes.
    const bool whole = size >= kShortestFrame &&
                       qFromLittleEndian<quint32>(frame.data()) == quint32(size) &&
                       boxCrc32(frame.first(size - kChecksumBytes)) ==
                           qFromLittleEndian<quint32>(frame.data() + size - kChecksumBytes);
    if (whole) {
        BoxReader reader(frame.sliced(kLengthBytes, size - kLengthBytes - kChecksumBytes),
                         registry);
        // Read only to step past it; the key is not compared with anything.
        reader.readKey();
        if (reader.remaining() > 0) {
            return reader.readValue();
        }
    }
    throw BoxFileError(QStringLiteral("A frame of the box file changed after it was written."));
}

} // namespace varnette::app
