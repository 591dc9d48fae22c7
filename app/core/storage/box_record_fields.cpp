/*
 * Gathers the index/value pairs of one stored record, then hands them out as typed values. read()
 * takes the whole record from the reader first, so the getters can run in any order and never
 * touch the reader. They look values up through at(), where a missing index is the same as a
 * stored null; fail() looks again with find() to tell the two apart in its message. The free
 * functions at the end go the other way, from optionals to box values.
 */
#include "app/core/storage/box_record_fields.h"

#include "app/core/storage/box_errors.h"

#include <algorithm>
#include <limits>

namespace varnette::app {

namespace {

// at() returns a reference, so a missing index needs an object that outlives the call.
const BoxValue kNull;

} // namespace

BoxFieldTable BoxFieldTable::read(BoxReader& reader, QString recordName) {
    BoxFieldTable table;
    table.m_recordName = std::move(recordName);
    const quint8 count = reader.readByte();
    table.m_values.reserve(count);
    for (int i = 0; i < count; ++i) {
        const quint8 index = reader.readByte();
        BoxValue value = reader.readValue();
        // The value is read before this search because the reader must move past it even when its
        // index repeats. Indexes 3, 5, 3 leave two pairs: 3 with its second value, then 5.
        auto earlier = std::find_if(table.m_values.begin(), table.m_values.end(),
                                    [index](const auto& pair) { return pair.first == index; });
        if (earlier != table.m_values.end()) {
            earlier->second = std::move(value);
        } else {
            table.m_values.emplace_back(index, std::move(value));
        }
    }
    return table;
}

const BoxValue* BoxFieldTable::find(quint8 index) const {
    for (const auto& [storedIndex, value] : m_values) {
        if (storedIndex == index) {
            // Points into m_values, so it holds only while the table lives and is not changed.
            return &value;
        }
    }
    return nullptr;
}

const BoxValue& BoxFieldTable::at(quint8 index) const {
    const BoxValue* value = find(index);
    return value ? *value : kNull;
}

void BoxFieldTable::fail(quint8 index, const char* field, const QString& expected) const {
    // Uses find(), not at(): a stored null is reported as a found kind, an absent index as
    // missing.
    const BoxValue* value = find(index);
    if (!value) {
        throw BoxDecodeError(QStringLiteral("%1.%2 (field %3) is missing.")
                                 .arg(m_recordName, QLatin1String(field))
                                 .arg(index));
    }
    throw BoxDecodeError(QStringLiteral("%1.%2 (field %3): expected %4, found %5.")
                             .arg(m_recordName, QLatin1String(field))
                             .arg(index)
                             .arg(expected, kindName(value->kind())));
}

const BoxValue& BoxFieldTable::requireKind(quint8 index, const char* field, BoxValueKind kind,
                                           bool nullable) const {
    const BoxValue& value = at(index);
    if (value.kind() != kind && !(nullable && value.isNull())) {
        fail(index, field, kindName(kind));
    }
    return value;
}

QString BoxFieldTable::requireText(quint8 index, const char* field) const {
    return requireKind(index, field, BoxValueKind::Text, false).asText();
}

std::optional<QString> BoxFieldTable::optionalText(quint8 index, const char* field) const {
    const BoxValue& value = requireKind(index, field, BoxValueKind::Text, true);
    return value.isNull() ? std::nullopt : std::optional(value.asText());
}

qint64 BoxFieldTable::requireInteger(quint8 index, const char* field) const {
    const BoxValue& value = at(index);
    if (value.kind() == BoxValueKind::Integer) {
        return value.asInteger();
    }
    // Doubles pass too: 7.9 gives 7 and -7.9 gives -7, while NaN makes truncateToInteger throw.
    if (value.kind() == BoxValueKind::Double) {
        return truncateToInteger(value.asNumber());
    }
    fail(index, field, QStringLiteral("number"));
}

std::optional<qint64> BoxFieldTable::optionalInteger(quint8 index, const char* field) const {
    if (at(index).isNull()) {
        return std::nullopt;
    }
    return requireInteger(index, field);
}

std::optional<int> BoxFieldTable::optionalInt32(quint8 index, const char* field) const {
    const std::optional<qint64> value = optionalInteger(index, field);
    // Checked while still 64 bits wide, before the cast could change the value: 2147483647 passes,
    // 2147483648 throws.
    if (value &&
        (*value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())) {
        throw BoxDecodeError(QStringLiteral("%1.%2 (field %3): %4 is beyond a 32-bit integer.")
                                 .arg(m_recordName, QLatin1String(field))
                                 .arg(index)
                                 .arg(*value));
    }
    return value ? std::optional<int>(static_cast<int>(*value)) : std::nullopt;
}

bool BoxFieldTable::requireBoolean(quint8 index, const char* field) const {
    return requireKind(index, field, BoxValueKind::Boolean, false).asBoolean();
}

time::DateTime BoxFieldTable::requireDateTime(quint8 index, const char* field) const {
    const BoxValue& value = at(index);
    // Either date kind is accepted, though the error names just one.
    if (value.kind() != BoxValueKind::DateTime &&
        value.kind() != BoxValueKind::DateTimeWithoutZone) {
        fail(index, field, kindName(BoxValueKind::DateTime));
    }
    return value.asDateTime();
}

// Only an absent optional becomes null; an empty string is still written as text.
BoxValue textOrNull(const std::optional<QString>& text) {
    return text ? BoxValue::text(*text) : BoxValue();
}

BoxValue integerOrNull(const std::optional<qint64>& integer) {
    return integer ? BoxValue::integer(*integer) : BoxValue();
}

} // namespace varnette::app
