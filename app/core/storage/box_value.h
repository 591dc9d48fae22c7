#pragma once

#include "app/core/storage/box_key.h"
#include "app/core/storage/box_record.h"
#include "platform/time/date_time.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <chrono>
#include <variant>
#include <vector>

namespace varnette::app {

// The kinds of value a box holds. The numbers of the store's own kinds are their type bytes
// in the file; a record's type byte comes from its adapter.
enum class BoxValueKind : quint8 {
    Null = 0,
    Integer = 1,
    Double = 2,
    Boolean = 3,
    Text = 4,
    Bytes = 5,
    IntegerList = 6,
    DoubleList = 7,
    BooleanList = 8,
    TextList = 9,
    List = 10,
    Map = 11,
    Links = 12,
    IntegerSet = 13,
    DoubleSet = 14,
    TextSet = 15,
    DateTimeWithoutZone = 16,
    BigInteger = 17,
    DateTime = 18,
    Set = 19,
    Duration = 20,
    Record = 255,
};

// "integer", "text", …: the kind as messages name it.
QString kindName(BoxValueKind kind);

// Links to records of another box: the box's name and the keys.
struct BoxLinks {
    QString boxName;
    QList<BoxKey> keys;
    friend bool operator==(const BoxLinks&, const BoxLinks&) = default;
};

struct BoxMapEntry;

// One decoded value of a box: null, a number, a text, a date-time, a list, a record, …
// Immutable; copies are cheap for texts and records, deep for lists.
class BoxValue {
public:
    BoxValue() = default; // null

    static BoxValue integer(qint64 value);
    static BoxValue number(double value);
    static BoxValue boolean(bool value);
    static BoxValue text(QString value);
    static BoxValue bytes(QByteArray value);
    static BoxValue integers(QList<qint64> values, bool asSet = false);
    static BoxValue numbers(QList<double> values, bool asSet = false);
    static BoxValue booleans(QList<bool> values);
    static BoxValue texts(QStringList values, bool asSet = false);
    static BoxValue list(std::vector<BoxValue> values, bool asSet = false);
    static BoxValue map(std::vector<BoxMapEntry> entries);
    static BoxValue links(BoxLinks links);
    // Kept to the millisecond in the file. `withZone` false gives the zone-less kind.
    static BoxValue dateTime(time::DateTime value, bool withZone = true);
    static BoxValue bigInteger(QString decimalText);
    // Kept in whole milliseconds in the file.
    static BoxValue duration(std::chrono::microseconds value);
    static BoxValue record(BoxRecord value);
    template <typename T>
    static BoxValue recordOf(T value) {
        return record(BoxRecord::of(std::move(value)));
    }

    BoxValueKind kind() const { return m_kind; }
    bool isNull() const { return m_kind == BoxValueKind::Null; }
    bool isNumber() const {
        return m_kind == BoxValueKind::Integer || m_kind == BoxValueKind::Double;
    }

    // The accessors throw BoxError for a value of another kind.
    qint64 asInteger() const;
    double asNumber() const; // a floating-point number
    bool asBoolean() const;
    const QString& asText() const;
    const QString& asBigInteger() const;
    const QByteArray& asBytes() const;
    const QList<qint64>& asIntegers() const; // list or set
    const QList<double>& asNumbers() const;  // list or set
    const QList<bool>& asBooleans() const;
    const QStringList& asTexts() const;          // list or set
    const std::vector<BoxValue>& asList() const; // list or set of any values
    const std::vector<BoxMapEntry>& asMap() const;
    const BoxLinks& asLinks() const;
    const time::DateTime& asDateTime() const; // either date-time kind
    std::chrono::microseconds asDuration() const;
    const BoxRecord& asRecord() const;
    // The record, or nullptr when the value is no record of type T.
    template <typename T>
    const T* recordAs() const {
        const auto* held = std::get_if<BoxRecord>(&m_payload);
        return held ? held->get<T>() : nullptr;
    }

    // A readable form for messages and test output.
    QString toString() const;

    friend bool operator==(const BoxValue&, const BoxValue&);

private:
    using Payload = std::variant<std::monostate, qint64, double, bool, QString, QByteArray,
                                 QList<qint64>, QList<double>, QList<bool>, QStringList,
                                 std::vector<BoxValue>, std::vector<BoxMapEntry>, BoxLinks,
                                 time::DateTime, std::chrono::microseconds, BoxRecord>;

    BoxValue(BoxValueKind kind, Payload payload);
    template <typename T>
    const T& payloadAs(std::initializer_list<BoxValueKind> kinds) const;

    BoxValueKind m_kind = BoxValueKind::Null;
    Payload m_payload;
};

// One pair of a map value; the key is a value too.
struct BoxMapEntry {
    BoxValue key;
    BoxValue value;
    friend bool operator==(const BoxMapEntry&, const BoxMapEntry&) = default;
};

// GoogleTest's printer.
void PrintTo(const BoxValue& value, std::ostream* out);

} // namespace varnette::app
