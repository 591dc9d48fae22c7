#pragma once

#include "app/core/storage/box_key.h"
#include "app/core/storage/box_value.h"

#include <QByteArray>
#include <QByteArrayView>

namespace varnette::app {

class BoxAdapterRegistry;

// Encodes keys and values into a growing buffer, little-endian, as the box file has them.
// Records are written by their adapters, found in the registry.
class BoxWriter {
public:
    explicit BoxWriter(const BoxAdapterRegistry& registry, qsizetype capacity = 4096);

    void writeByte(quint8 value);
    void writeUint16(quint16 value);
    void writeUint32(quint32 value);
    void writeFloat64(double value);
    // As float64; integers beyond 2^53 lose precision, which is announced on standard output.
    void writeInteger(qint64 value);
    void writeBytes(QByteArrayView bytes);
    // 4 bytes byte count, then the UTF-8 bytes.
    void writeText(const QString& text);

    void writeKey(const BoxKey& key);
    // The type byte, then the payload.
    void writeValue(const BoxValue& value);

    qsizetype size() const { return m_buffer.size(); }
    void patchUint32(qsizetype position, quint32 value);
    const QByteArray& bytes() const { return m_buffer; }
    // Empties the buffer, keeping its capacity, for a writer that hands its bytes on in parts.
    void restart() { m_buffer.resize(0); }

private:
    void writeCount(qsizetype count);
    void writeRecord(const BoxRecord& record);

    const BoxAdapterRegistry& m_registry;
    QByteArray m_buffer;
};

} // namespace varnette::app
