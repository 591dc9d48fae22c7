#pragma once

#include "app/core/storage/box_key.h"
#include "app/core/storage/box_value.h"

#include <QByteArrayView>

namespace varnette::app {

class BoxAdapterRegistry;

// Every frame is decoded recursively; a limit keeps one well-formed frame of deeply nested
// lists from overflowing the stack at every start.
inline constexpr int kMaxBoxValueDepth = 1024;

// Decodes keys and values from a byte range. Reading past its end fails with
// BoxDecodeError "Not enough bytes available."; a value nested in more than
// kMaxBoxValueDepth lists, sets, maps and records fails with a BoxDecodeError too.
class BoxReader {
public:
    BoxReader(QByteArrayView bytes, const BoxAdapterRegistry& registry);

    qsizetype remaining() const { return m_bytes.size() - m_position; }

    quint8 readByte();
    quint16 readUint16();
    quint32 readUint32();
    double readFloat64();
    // A float64 truncated towards zero.
    qint64 readInteger();
    QByteArrayView readBytes(qsizetype count);
    // 4 bytes byte count, then the UTF-8 bytes.
    QString readText();

    BoxKey readKey();
    // A type byte, then the payload; records through their adapters.
    BoxValue readValue();

private:
    class NestingScope;

    void require(qsizetype count) const;
    BoxValue readRecord(int wireId);

    QByteArrayView m_bytes;
    qsizetype m_position = 0;
    int m_depth = 0; // the lists, sets, maps and records being read
    const BoxAdapterRegistry& m_registry;
};

// A float64 truncated towards zero and clamped to 64 bits; NaN is refused.
qint64 truncateToInteger(double value);

} // namespace varnette::app
