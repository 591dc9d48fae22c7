/*
 * Decodes the little-endian bytes of a box into keys and values, moving a single position forward
 * through the input. Each primitive read checks the bytes left before it touches them, so short
 * input ends in a BoxDecodeError. readValue chooses by the type byte and calls itself for nested
 * values; a type byte it does not know is taken as a record id, and that record's adapter goes on
 * reading from this same reader. Reads must therefore follow the exact order of the stored bytes.
 */
#include "app/core/storage/box_reader.h"

#include "app/core/storage/box_adapter_registry.h"
#include "app/core/storage/box_errors.h"
#include "app/core/storage/box_type_bytes.h"

#include <QtEndian>
#include <cmath>
#include <cstring>
#include <limits>

namespace varnette::app {

// Cuts towards zero, so 2.9 gives 2 and -2.9 gives -2; the infinities end at the limits of qint64.
qint64 truncateToInteger(double value) {
    // An integer beyond 2^53 is written as the nearest float64, which for the largest ones is
    // 2^63 itself; such a number reads back as the nearest integer instead of failing the box.
    // 2^63 is exact as a float64; every finite value below it and at or above -2^63 fits.
    constexpr double kLimit = 9223372036854775808.0;
    // This test is needed because NaN compares false with both limits and would reach the cast,
    // whose result is then undefined.
    if (std::isnan(value)) {
        throw BoxDecodeError(QStringLiteral("The stored number is not a number."));
    }
    if (value >= kLimit) {
        return std::numeric_limits<qint64>::max();
    }
    if (value < -kLimit) {
        return std::numeric_limits<qint64>::min();
    }
    return static_cast<qint64>(value);
}

namespace {

// Decoding UTF-8 reserves a code unit per byte: a text of Chinese characters would keep three
// times the room it needs for as long as its record lives.
QString decodedText(QByteArrayView utf8) {
    // Malformed UTF-8 does not fail here: Qt puts replacement characters in its place.
    QString text = QString::fromUtf8(utf8);
    if (text.capacity() > text.size()) {
        text.squeeze();
    }
    return text;
}

} // namespace

// Counts one level of nesting while a list, set, map or record is read.
class BoxReader::NestingScope {
public:
    explicit NestingScope(BoxReader& reader)
        : m_reader(reader) {
        // The check precedes the increment because a constructor that throws gets no destructor
        // call; the depth would otherwise stay one too high. The limit bounds the recursion, and
        // with it the stack that damaged or deeply nested input can use.
        if (m_reader.m_depth >= kMaxBoxValueDepth) {
            throw BoxDecodeError(QStringLiteral("The value is nested deeper than %1 levels.")
                                     .arg(kMaxBoxValueDepth));
        }
        ++m_reader.m_depth;
    }
    ~NestingScope() { --m_reader.m_depth; }
    NestingScope(const NestingScope&) = delete;
    NestingScope& operator=(const NestingScope&) = delete;

private:
    BoxReader& m_reader;
};

BoxReader::BoxReader(QByteArrayView bytes, const BoxAdapterRegistry& registry)
    : m_bytes(bytes)
    , m_registry(registry) {}

void BoxReader::require(qsizetype count) const {
    // Comparing with the bytes left avoids adding count to the position, which could overflow. A
    // 32-bit size can turn negative where qsizetype has only 32 bits, hence the first test.
    if (count < 0 || remaining() < count) {
        throw BoxDecodeError(QStringLiteral("Not enough bytes available."));
    }
}

quint8 BoxReader::readByte() {
    require(1);
    return static_cast<quint8>(m_bytes[m_position++]);
}

quint16 BoxReader::readUint16() {
    require(2);
    // The value may start at any address; qFromLittleEndian reads it unaligned and in the right
    // byte order on every platform.
    const auto value = qFromLittleEndian<quint16>(m_bytes.data() + m_position);
    m_position += 2;
    return value;
}

quint32 BoxReader::readUint32() {
    require(4);
    const auto value = qFromLittleEndian<quint32>(m_bytes.data() + m_position);
    m_position += 4;
    return value;
}

double BoxReader::readFloat64() {
    require(8);
    // The bits are read as an integer to settle the byte order, then copied into the double, since
    // reading them through a cast pointer would break the aliasing rules.
    const auto bits = qFromLittleEndian<quint64>(m_bytes.data() + m_position);
    m_position += 8;
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Integers are stored as float64, so they are exact only up to 2^53 in size.
qint64 BoxReader::readInteger() {
    return truncateToInteger(readFloat64());
}

// Answers a view into the input, not a copy: a caller that keeps the bytes must copy them, as
// readValue does with toByteArray.
QByteArrayView BoxReader::readBytes(qsizetype count) {
    require(count);
    const QByteArrayView bytes = m_bytes.sliced(m_position, count);
    m_position += count;
    return bytes;
}

QString BoxReader::readText() {
    // The size counts UTF-8 bytes, not characters.
    const quint32 size = readUint32();
    return decodedText(readBytes(static_cast<qsizetype>(size)));
}

// A type byte comes first, then either four bytes of unsigned integer or a size byte with that
// many bytes of text, so a text key takes at most 255 bytes.
BoxKey BoxReader::readKey() {
    const quint8 keyType = readByte();
    if (keyType == kIntegerKeyByte) {
        return BoxKey(readUint32());
    }
    if (keyType == kTextKeyByte) {
        const quint8 size = readByte();
        return BoxKey(decodedText(readBytes(size)));
    }
    throw BoxDecodeError(QStringLiteral("Unsupported key type. Frame might be corrupted."));
}

namespace {

// A count never exceeds the bytes left, as every element takes at least one byte; checking
// it first keeps a damaged count from reserving gigabytes.
qsizetype checkedCount(quint32 count, qsizetype remaining, int bytesPerElement) {
    // bytesPerElement is the smallest size an element can have. Three elements of 8 bytes need 24,
    // so 20 remaining bytes fail. The product is formed in 64 bits, where the largest count cannot
    // overflow it.
    if (static_cast<qint64>(count) * bytesPerElement > remaining) {
        throw BoxDecodeError(QStringLiteral("Not enough bytes available."));
    }
    return static_cast<qsizetype>(count);
}

time::DateTime dateTimeOf(qint64 milliseconds, bool isUtc) {
    try {
        return time::DateTime::fromMillisecondsSinceEpoch(milliseconds, isUtc);
    } catch (const time::DateTimeRangeError& error) {
        throw BoxDecodeError(
            QStringLiteral("The stored date-time is out of range: %1").arg(error.message()));
    }
}

// Durations are held in microseconds; a stored count of milliseconds past that range would
// overflow when converted.
std::chrono::microseconds durationOf(qint64 milliseconds) {
    constexpr qint64 largest = std::numeric_limits<qint64>::max() / 1000;
    // Both signs are compared directly, because readInteger can answer the lowest qint64, which
    // has no positive counterpart.
    if (milliseconds > largest || milliseconds < -largest) {
        throw BoxDecodeError(
            QStringLiteral("The stored duration is out of range: %1 ms.").arg(milliseconds));
    }
    return std::chrono::milliseconds(milliseconds);
}

} // namespace

BoxValue BoxReader::readValue() {
    const quint8 typeByte = readByte();
    switch (typeByte) {
    case quint8(BoxValueKind::Null):
        return {};
    case quint8(BoxValueKind::Integer):
        return BoxValue::integer(readInteger());
    case quint8(BoxValueKind::Double):
        return BoxValue::number(readFloat64());
    case quint8(BoxValueKind::Boolean):
        return BoxValue::boolean(readByte() != 0);
    case quint8(BoxValueKind::Text):
        return BoxValue::text(readText());
    case quint8(BoxValueKind::Bytes): {
        const quint32 size = readUint32();
        return BoxValue::bytes(readBytes(static_cast<qsizetype>(size)).toByteArray());
    }
    case quint8(BoxValueKind::IntegerList):
    // A list and its set have the same layout; only the type byte tells them apart.
    case quint8(BoxValueKind::IntegerSet): {
        const qsizetype count = checkedCount(readUint32(), remaining(), 8);
        QList<qint64> items;
        items.reserve(count);
        for (qsizetype i = 0; i < count; ++i) {
            items.append(readInteger());
        }
        return BoxValue::integers(std::move(items), typeByte == quint8(BoxValueKind::IntegerSet));
    }
    case quint8(BoxValueKind::DoubleList):
    case quint8(BoxValueKind::DoubleSet): {
        const qsizetype count = checkedCount(readUint32(), remaining(), 8);
        QList<double> items;
        items.reserve(count);
        for (qsizetype i = 0; i < count; ++i) {
            items.append(readFloat64());
        }
        return BoxValue::numbers(std::move(items), typeByte == quint8(BoxValueKind::DoubleSet));
    }
    case quint8(BoxValueKind::BooleanList): {
        const qsizetype count = checkedCount(readUint32(), remaining(), 1);
        QList<bool> items;
        items.reserve(count);
        for (qsizetype i = 0; i < count; ++i) {
            items.append(readByte() != 0);
        }
        return BoxValue::booleans(std::move(items));
    }
    case quint8(BoxValueKind::TextList):
    case quint8(BoxValueKind::TextSet): {
        // Even an empty text takes the four bytes of its size.
        const qsizetype count = checkedCount(readUint32(), remaining(), 4);
        QStringList items;
        items.reserve(count);
        for (qsizetype i = 0; i < count; ++i) {
            items.append(readText());
        }
        return BoxValue::texts(std::move(items), typeByte == quint8(BoxValueKind::TextSet));
    }
    case quint8(BoxValueKind::List):
    case quint8(BoxValueKind::Set): {
        // The scope needs a name to last until the end of the case, so that it covers every nested
        // readValue below.
        const NestingScope nesting(*this);
        const qsizetype count = checkedCount(readUint32(), remaining(), 1);
        std::vector<BoxValue> items;
        items.reserve(static_cast<size_t>(count));
        for (qsizetype i = 0; i < count; ++i) {
            items.push_back(readValue());
        }
        return BoxValue::list(std::move(items), typeByte == quint8(BoxValueKind::Set));
    }
    case quint8(BoxValueKind::Map): {
        const NestingScope nesting(*this);
        // A key and a value take at least their type bytes, two together.
        const qsizetype count = checkedCount(readUint32(), remaining(), 2);
        std::vector<BoxMapEntry> entries;
        entries.reserve(static_cast<size_t>(count));
        for (qsizetype i = 0; i < count; ++i) {
            BoxValue key = readValue();
            entries.push_back({std::move(key), readValue()});
        }
        return BoxValue::map(std::move(entries));
    }
    case quint8(BoxValueKind::Links): {
        // The box name stands between the count and the keys, so the count can be checked only
        // once the name has been read. The smallest key is an empty text of two bytes.
        const quint32 count = readUint32();
        BoxLinks links;
        links.boxName = QString::fromUtf8(readBytes(readByte()));
        links.keys.reserve(checkedCount(count, remaining(), 2));
        for (quint32 i = 0; i < count; ++i) {
            links.keys.append(readKey());
        }
        return BoxValue::links(std::move(links));
    }
    case quint8(BoxValueKind::DateTimeWithoutZone):
        // This form stores no zone byte and is read as not UTC.
        return BoxValue::dateTime(dateTimeOf(readInteger(), false), false);
    case quint8(BoxValueKind::DateTime): {
        // Separate statements fix the order of the two reads, which function arguments would leave
        // open.
        const qint64 milliseconds = readInteger();
        const bool isUtc = readByte() != 0;
        return BoxValue::dateTime(dateTimeOf(milliseconds, isUtc));
    }
    case quint8(BoxValueKind::BigInteger): {
        const quint8 size = readByte();
        return BoxValue::bigInteger(QString::fromLatin1(readBytes(size)));
    }
    case quint8(BoxValueKind::Duration):
        return BoxValue::duration(durationOf(readInteger()));
    case kExtendedTypeByte:
        // The id follows in two bytes, which makes room for ids that do not fit in the type byte.
        return readRecord(readUint16());
    default:
        return readRecord(typeByte);
    }
}

BoxValue BoxReader::readRecord(int wireId) {
    // Ids in the reserved range never reach the registry, so an unassigned built-in type byte
    // fails as unknown, and so does a reserved id in the extended form.
    const BoxRecordAdapter* adapter =
        wireId >= kReservedTypeBytes ? m_registry.adapterForWireId(wireId) : nullptr;
    if (!adapter) {
        throw BoxDecodeError(QStringLiteral("Cannot read, unknown typeId: %1. Did you forget to "
                                            "register an adapter?")
                                 .arg(wireId));
    }
    const NestingScope nesting(*this);
    // No length is stored before the record here, so the adapter has to consume exactly the
    // record's bytes; one too few or too many would shift everything read after it.
    return BoxValue::record(adapter->read(*this));
}

} // namespace varnette::app
