/*
 * Encodes keys and values by appending to one buffer, which the caller takes through bytes().
 * writeValue puts down a type byte and then the payload, calling itself for the elements of lists
 * and maps. For a record it looks up the adapter by type, writes the adapter's number and passes
 * this same writer on, so the adapter's bytes land right behind. When a BoxError is thrown midway,
 * the bytes appended before it stay in the buffer, so a caller that goes on must discard them.
 */
#include "app/core/storage/box_writer.h"

#include "app/core/storage/box_adapter_registry.h"
#include "app/core/storage/box_errors.h"
#include "app/core/storage/box_type_bytes.h"
#include "app/core/storage/store_output.h"

#include <QtEndian>
#include <cstring>
#include <limits>

namespace varnette::app {

namespace {

// Up to 2^53 = 9007199254740992 a float64 holds every integer; 2^53 + 1 already rounds to 2^53.
constexpr qint64 kLargestExactInteger = qint64(1) << 53;

} // namespace

// The capacity saves reallocations and sets no limit. The registry is kept by reference and must
// outlive the writer.
BoxWriter::BoxWriter(const BoxAdapterRegistry& registry, qsizetype capacity)
    : m_registry(registry) {
    m_buffer.reserve(capacity);
}

void BoxWriter::writeByte(quint8 value) {
    m_buffer.append(static_cast<char>(value));
}

// Gives the same bytes on any host: 258 becomes 2, 1.
void BoxWriter::writeUint16(quint16 value) {
    char bytes[2];
    qToLittleEndian(value, bytes);
    m_buffer.append(bytes, 2);
}

void BoxWriter::writeUint32(quint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    m_buffer.append(bytes, 4);
}

// memcpy takes the bit pattern as it is, where a cast to quint64 would convert the number.
// Negative zero and NaN therefore keep their bits.
void BoxWriter::writeFloat64(double value) {
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    char bytes[8];
    qToLittleEndian(bits, bytes);
    m_buffer.append(bytes, 8);
}

// The warning does not stop the write: 9007199254740993 is reported and then stored as
// 9007199254740992. 2^53 itself is exact but reported too, since after reading it back it can't be
// told from 2^53 + 1.
void BoxWriter::writeInteger(qint64 value) {
    if (value >= kLargestExactInteger || value <= -kLargestExactInteger) {
        printStoreLine(QStringLiteral("Warning: the integer %1 is stored as the float64 %2; "
                                      "integers beyond 2^53 lose precision.")
                           .arg(value)
                           .arg(static_cast<double>(value), 0, 'f', 0));
    }
    writeFloat64(static_cast<double>(value));
}

void BoxWriter::writeBytes(QByteArrayView bytes) {
    m_buffer.append(bytes.data(), bytes.size());
}

// The count is of UTF-8 bytes, not of QString characters: "é" is one character but is written as
// count 2 and two bytes.
void BoxWriter::writeText(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    writeCount(utf8.size());
    writeBytes(utf8);
}

// Without the check the cast would wrap: 4294967296 elements would be written as count 0, with all
// the elements still following it.
void BoxWriter::writeCount(qsizetype count) {
    if (count > std::numeric_limits<quint32>::max()) {
        throw BoxError(QStringLiteral("Cannot write a value of %1 elements or bytes; the box "
                                      "format counts to 4294967295.")
                           .arg(count));
    }
    writeUint32(static_cast<quint32>(count));
}

// Overwrites four bytes already in the buffer, for a number known only once the bytes after it are
// written. Position + 4 must not exceed size(), which is not checked, and a position taken before
// restart() no longer counts.
void BoxWriter::patchUint32(qsizetype position, quint32 value) {
    qToLittleEndian(value, m_buffer.data() + position);
}

// The integer key 7 takes five bytes, 0 7 0 0 0; the text key "ab" takes four: 1, the length 2,
// then the two letters. The length is one byte here, not the four of writeText.
void BoxWriter::writeKey(const BoxKey& key) {
    if (key.isInteger()) {
        writeByte(kIntegerKeyByte);
        writeUint32(key.integer());
        return;
    }
    const QByteArray utf8 = key.text().toUtf8(); // at most 255 bytes, checked by BoxKey
    writeByte(kTextKeyByte);
    writeByte(static_cast<quint8>(utf8.size()));
    writeBytes(utf8);
}

void BoxWriter::writeValue(const BoxValue& value) {
    const BoxValueKind kind = value.kind();
    // Records leave before the type byte is written, because their byte comes from the adapter and
    // not from the enum. The Record case below only completes the switch.
    if (kind == BoxValueKind::Record) {
        writeRecord(value.asRecord());
        return;
    }
    writeByte(static_cast<quint8>(kind));
    switch (kind) {
    case BoxValueKind::Null:
    case BoxValueKind::Record:
        break;
    case BoxValueKind::Integer:
        writeInteger(value.asInteger());
        break;
    case BoxValueKind::Double:
        writeFloat64(value.asNumber());
        break;
    case BoxValueKind::Boolean:
        writeByte(value.asBoolean() ? 1 : 0);
        break;
    case BoxValueKind::Text:
        writeText(value.asText());
        break;
    case BoxValueKind::Bytes:
        writeCount(value.asBytes().size());
        writeBytes(value.asBytes());
        break;
    case BoxValueKind::IntegerList:
    case BoxValueKind::IntegerSet:
        writeCount(value.asIntegers().size());
        for (qint64 item : value.asIntegers()) {
            writeInteger(item);
        }
        break;
    case BoxValueKind::DoubleList:
    case BoxValueKind::DoubleSet:
        writeCount(value.asNumbers().size());
        for (double item : value.asNumbers()) {
            writeFloat64(item);
        }
        break;
    case BoxValueKind::BooleanList:
        writeCount(value.asBooleans().size());
        for (bool item : value.asBooleans()) {
            writeByte(item ? 1 : 0);
        }
        break;
    case BoxValueKind::TextList:
    case BoxValueKind::TextSet:
        writeCount(value.asTexts().size());
        for (const QString& item : value.asTexts()) {
            writeText(item);
        }
        break;
    case BoxValueKind::List:
    case BoxValueKind::Set:
        // Each element carries its own type byte, unlike in the typed lists: after the list's type
        // byte, two integers take 4 + 2 * 9 = 22 bytes here and 4 + 2 * 8 = 20 as an IntegerList.
        writeCount(static_cast<qsizetype>(value.asList().size()));
        for (const BoxValue& item : value.asList()) {
            writeValue(item);
        }
        break;
    case BoxValueKind::Map:
        // Counts pairs, so twice as many values follow.
        writeCount(static_cast<qsizetype>(value.asMap().size()));
        for (const BoxMapEntry& entry : value.asMap()) {
            writeValue(entry.key);
            writeValue(entry.value);
        }
        break;
    case BoxValueKind::Links: {
        const BoxLinks& links = value.asLinks();
        const QByteArray name = links.boxName.toUtf8();
        if (name.size() > 255) {
            throw BoxError(QStringLiteral("Cannot write a link to a box whose name is longer "
                                          "than 255 bytes."));
        }
        // The key count stands before the box name, and the keys follow the name. The name's
        // length has a single byte, hence the limit of 255 checked above.
        writeCount(links.keys.size());
        writeByte(static_cast<quint8>(name.size()));
        writeBytes(name);
        for (const BoxKey& key : links.keys) {
            writeKey(key);
        }
        break;
    }
    case BoxValueKind::DateTimeWithoutZone:
        writeFloat64(static_cast<double>(value.asDateTime().millisecondsSinceEpoch()));
        break;
    case BoxValueKind::DateTime:
        writeFloat64(static_cast<double>(value.asDateTime().millisecondsSinceEpoch()));
        // This byte is what the zone-less kind lacks: 9 bytes of payload here, 8 there.
        writeByte(value.asDateTime().isUtc() ? 1 : 0);
        break;
    case BoxValueKind::BigInteger: {
        const QByteArray digits = value.asBigInteger().toLatin1();
        // The length is one byte and counts every character, so a minus sign uses up one of the
        // 255.
        if (digits.size() > 255) {
            throw BoxError(QStringLiteral("Cannot write a big integer of more than 255 digits."));
        }
        writeByte(static_cast<quint8>(digits.size()));
        writeBytes(digits);
        break;
    }
    // The division is done on integers, before the conversion: 1999 microseconds give 1, -1999
    // give -1, and anything shorter than a millisecond gives 0.
    case BoxValueKind::Duration:
        // Whole milliseconds, truncated towards zero.
        writeFloat64(static_cast<double>(value.asDuration().count() / 1000));
        break;
    }
}

// An unregistered type throws before a byte of this record is written, but the head of a list or
// map around it is already in the buffer.
void BoxWriter::writeRecord(const BoxRecord& record) {
    const BoxRecordAdapter* adapter = m_registry.adapterForType(record.type());
    if (!adapter) {
        throw BoxError(QStringLiteral("Cannot write, unknown type: %1. Did you forget to "
                                      "register an adapter?")
                           .arg(record.typeName()));
    }
    // Type id 5 gives the single byte 37 and 223 gives 255, the last that fits. 224 gives 320,
    // written as kExtendedTypeByte and then 64, 1.
    const int wireId = wireIdOf(adapter->typeId());
    if (wireId <= 255) {
        writeByte(static_cast<quint8>(wireId));
    } else {
        writeByte(kExtendedTypeByte);
        writeUint16(static_cast<quint16>(wireId));
    }
    adapter->write(*this, record);
}

} // namespace varnette::app
