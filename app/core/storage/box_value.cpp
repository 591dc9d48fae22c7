/*
 * Builds, reads, compares and prints the one value type that boxes hold. Each factory pairs a kind
 * with the payload type that belongs to it, and since the filling constructor is private and there
 * are no setters, that pairing holds for the value's life. The typed accessors go through
 * payloadAs, which checks the kind before it touches the variant; toString picks its case by kind
 * and then reads through those same accessors. List and map payloads hold further values, so
 * comparing and printing them recurses.
 */
#include "app/core/storage/box_value.h"

#include "app/core/storage/box_errors.h"

#include <ostream>

namespace varnette::app {

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// a kind is added. The return after it is reached only by a number outside the enum, such as 42
// cast to a kind.
QString kindName(BoxValueKind kind) {
    switch (kind) {
    case BoxValueKind::Null:
        return QStringLiteral("null");
    case BoxValueKind::Integer:
        return QStringLiteral("integer");
    case BoxValueKind::Double:
        return QStringLiteral("floating-point number");
    case BoxValueKind::Boolean:
        return QStringLiteral("boolean");
    case BoxValueKind::Text:
        return QStringLiteral("text");
    case BoxValueKind::Bytes:
        return QStringLiteral("byte list");
    case BoxValueKind::IntegerList:
        return QStringLiteral("list of integers");
    case BoxValueKind::DoubleList:
        return QStringLiteral("list of floating-point numbers");
    case BoxValueKind::BooleanList:
        return QStringLiteral("list of booleans");
    case BoxValueKind::TextList:
        return QStringLiteral("list of texts");
    case BoxValueKind::List:
        return QStringLiteral("list");
    case BoxValueKind::Map:
        return QStringLiteral("map");
    case BoxValueKind::Links:
        return QStringLiteral("list of links");
    case BoxValueKind::IntegerSet:
        return QStringLiteral("set of integers");
    case BoxValueKind::DoubleSet:
        return QStringLiteral("set of floating-point numbers");
    case BoxValueKind::TextSet:
        return QStringLiteral("set of texts");
    case BoxValueKind::DateTimeWithoutZone:
        return QStringLiteral("date-time without zone");
    case BoxValueKind::BigInteger:
        return QStringLiteral("big integer");
    case BoxValueKind::DateTime:
        return QStringLiteral("date-time");
    case BoxValueKind::Set:
        return QStringLiteral("set");
    case BoxValueKind::Duration:
        return QStringLiteral("duration");
    case BoxValueKind::Record:
        return QStringLiteral("record");
    }
    return QStringLiteral("unknown");
}

// Nothing here checks that the payload fits the kind; a wrong pair would surface only later, as
// std::bad_variant_access from payloadAs. The payload comes by value and is moved on, so a long
// list handed over by a factory is not copied again.
BoxValue::BoxValue(BoxValueKind kind, Payload payload)
    : m_kind(kind)
    , m_payload(std::move(payload)) {}

// The argument's type picks the variant alternative, here qint64. asInteger asks for the same
// type, so factory and accessor have to change together.
BoxValue BoxValue::integer(qint64 value) {
    return {BoxValueKind::Integer, value};
}
BoxValue BoxValue::number(double value) {
    return {BoxValueKind::Double, value};
}
BoxValue BoxValue::boolean(bool value) {
    return {BoxValueKind::Boolean, value};
}
BoxValue BoxValue::text(QString value) {
    return {BoxValueKind::Text, std::move(value)};
}
BoxValue BoxValue::bytes(QByteArray value) {
    return {BoxValueKind::Bytes, std::move(value)};
}
// `asSet` changes the kind and nothing else: order is kept and duplicates are not removed, so
// integers({3, 3}, true) is an IntegerSet that holds 3 twice.
BoxValue BoxValue::integers(QList<qint64> values, bool asSet) {
    return {asSet ? BoxValueKind::IntegerSet : BoxValueKind::IntegerList, std::move(values)};
}
BoxValue BoxValue::numbers(QList<double> values, bool asSet) {
    return {asSet ? BoxValueKind::DoubleSet : BoxValueKind::DoubleList, std::move(values)};
}
BoxValue BoxValue::booleans(QList<bool> values) {
    return {BoxValueKind::BooleanList, std::move(values)};
}
BoxValue BoxValue::texts(QStringList values, bool asSet) {
    return {asSet ? BoxValueKind::TextSet : BoxValueKind::TextList, std::move(values)};
}
// The elements may differ in kind and may be lists or maps themselves, which the typed lists above
// cannot express.
BoxValue BoxValue::list(std::vector<BoxValue> values, bool asSet) {
    return {asSet ? BoxValueKind::Set : BoxValueKind::List, std::move(values)};
}
// The pairs stay in the given order, and a repeated key stays as a second pair.
BoxValue BoxValue::map(std::vector<BoxMapEntry> entries) {
    return {BoxValueKind::Map, std::move(entries)};
}
BoxValue BoxValue::links(BoxLinks links) {
    return {BoxValueKind::Links, std::move(links)};
}
// The flag lives in the kind alone; the date-time itself goes in unchanged, with no shift to or
// from UTC.
BoxValue BoxValue::dateTime(time::DateTime value, bool withZone) {
    return {withZone ? BoxValueKind::DateTime : BoxValueKind::DateTimeWithoutZone, value};
}
// Shares the QString alternative with text(), so the kind alone tells the big integer 12 from the
// text "12". The digits are kept as given, without parsing.
BoxValue BoxValue::bigInteger(QString decimalText) {
    return {BoxValueKind::BigInteger, std::move(decimalText)};
}
BoxValue BoxValue::duration(std::chrono::microseconds value) {
    return {BoxValueKind::Duration, value};
}
BoxValue BoxValue::record(BoxRecord value) {
    return {BoxValueKind::Record, std::move(value)};
}

// The kind is compared before std::get because kinds share payload types: by payload type alone,
// asText would also accept a big integer. T must be the alternative that all the listed kinds
// store. The reference points into this value and is valid no longer than it.
template <typename T>
const T& BoxValue::payloadAs(std::initializer_list<BoxValueKind> kinds) const {
    for (BoxValueKind kind : kinds) {
        if (kind == m_kind) {
            return std::get<T>(m_payload);
        }
    }
    // Names the first kind of the list only, so that one should be the plain list and not the set:
    // asIntegers on a text says "The box value is a text, not a list of integers." The list must
    // not be empty, as its first element is read here.
    throw BoxError(QStringLiteral("The box value is a %1, not a %2.")
                       .arg(kindName(m_kind), kindName(*kinds.begin())));
}

qint64 BoxValue::asInteger() const {
    return payloadAs<qint64>({BoxValueKind::Integer});
}
// Integers are not converted: asNumber on integer(3) throws, even though isNumber() is true for
// it. Callers that take both have to look at kind() first.
double BoxValue::asNumber() const {
    return payloadAs<double>({BoxValueKind::Double});
}
bool BoxValue::asBoolean() const {
    return payloadAs<bool>({BoxValueKind::Boolean});
}
const QString& BoxValue::asText() const {
    return payloadAs<QString>({BoxValueKind::Text});
}
const QString& BoxValue::asBigInteger() const {
    return payloadAs<QString>({BoxValueKind::BigInteger});
}
const QByteArray& BoxValue::asBytes() const {
    return payloadAs<QByteArray>({BoxValueKind::Bytes});
}
// Accepts both kinds because their payload is the same; a caller to whom the difference matters
// asks kind().
const QList<qint64>& BoxValue::asIntegers() const {
    return payloadAs<QList<qint64>>({BoxValueKind::IntegerList, BoxValueKind::IntegerSet});
}
const QList<double>& BoxValue::asNumbers() const {
    return payloadAs<QList<double>>({BoxValueKind::DoubleList, BoxValueKind::DoubleSet});
}
const QList<bool>& BoxValue::asBooleans() const {
    return payloadAs<QList<bool>>({BoxValueKind::BooleanList});
}
const QStringList& BoxValue::asTexts() const {
    return payloadAs<QStringList>({BoxValueKind::TextList, BoxValueKind::TextSet});
}
const std::vector<BoxValue>& BoxValue::asList() const {
    return payloadAs<std::vector<BoxValue>>({BoxValueKind::List, BoxValueKind::Set});
}
const std::vector<BoxMapEntry>& BoxValue::asMap() const {
    return payloadAs<std::vector<BoxMapEntry>>({BoxValueKind::Map});
}
const BoxLinks& BoxValue::asLinks() const {
    return payloadAs<BoxLinks>({BoxValueKind::Links});
}
const time::DateTime& BoxValue::asDateTime() const {
    return payloadAs<time::DateTime>({BoxValueKind::DateTime, BoxValueKind::DateTimeWithoutZone});
}
std::chrono::microseconds BoxValue::asDuration() const {
    return payloadAs<std::chrono::microseconds>({BoxValueKind::Duration});
}
const BoxRecord& BoxValue::asRecord() const {
    return payloadAs<BoxRecord>({BoxValueKind::Record});
}

// The kind has to be compared too: the list [1, 2] and the set [1, 2] have equal payloads, as have
// the text "5" and the big integer 5. Sets compare in stored order, so [1, 2] and [2, 1] differ. A
// Double holding NaN is unequal to itself.
bool operator==(const BoxValue& a, const BoxValue& b) {
    return a.m_kind == b.m_kind && a.m_payload == b.m_payload;
}

namespace {

// Needs no more than iteration, so it serves QList and std::vector alike. `text` may return
// whatever converts to QString. The integers 1 and 2 give [1, 2], no items give [].
template <typename List>
QString joined(const List& items, auto&& text) {
    QStringList parts;
    for (const auto& item : items) {
        parts.append(text(item));
    }
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// Quotes inside the text are not escaped, so the result is for reading and not for parsing back.
// The marks tell the text "5" from the integer 5.
QString quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

// Each case calls only accessors that accept its kind, so none of them throws here. Sets print
// just like lists, so two unequal values can print the same.
QString BoxValue::toString() const {
    switch (m_kind) {
    case BoxValueKind::Null:
        return QStringLiteral("null");
    case BoxValueKind::Integer:
        return QString::number(asInteger());
    case BoxValueKind::Double:
        // 17 significant digits are enough to tell any two different doubles apart, at the price
        // of long forms: 0.1 prints as 0.10000000000000001.
        return QString::number(asNumber(), 'g', 17);
    case BoxValueKind::Boolean:
        return asBoolean() ? QStringLiteral("true") : QStringLiteral("false");
    case BoxValueKind::Text:
        return quoted(asText());
    case BoxValueKind::BigInteger:
        // The trailing n keeps the big integer 12 apart from the integer 12 in a message.
        return asBigInteger() + QLatin1Char('n');
    case BoxValueKind::Bytes:
        // Two hex digits per byte with a space between: the bytes 1 and 255 print as "bytes 01
        // ff".
        return QStringLiteral("bytes ") + QString::fromLatin1(asBytes().toHex(' '));
    case BoxValueKind::IntegerList:
    case BoxValueKind::IntegerSet:
        return joined(asIntegers(), [](qint64 v) { return QString::number(v); });
    case BoxValueKind::DoubleList:
    case BoxValueKind::DoubleSet:
        return joined(asNumbers(), [](double v) { return QString::number(v, 'g', 17); });
    case BoxValueKind::BooleanList:
        return joined(asBooleans(), [](bool v) { return v ? "true" : "false"; });
    case BoxValueKind::TextList:
    case BoxValueKind::TextSet:
        return joined(asTexts(), quoted);
    case BoxValueKind::List:
    case BoxValueKind::Set:
        return joined(asList(), [](const BoxValue& v) { return v.toString(); });
    case BoxValueKind::Map:
        return joined(asMap(), [](const BoxMapEntry& e) {
            return e.key.toString() + QStringLiteral(": ") + e.value.toString();
        });
    case BoxValueKind::Links:
        return asLinks().boxName + QLatin1Char(' ') +
               joined(asLinks().keys, [](const BoxKey& k) { return k.toString(); });
    case BoxValueKind::DateTime:
    case BoxValueKind::DateTimeWithoutZone:
        return asDateTime().toIso8601();
    case BoxValueKind::Duration:
        // Prints the microseconds held in memory, which can be finer than what the file keeps:
        // 1500us is stored as 1 millisecond.
        return QString::number(asDuration().count()) + QStringLiteral("us");
    case BoxValueKind::Record:
        return asRecord().toString();
    }
    return {};
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BoxValue.
void PrintTo(const BoxValue& value, std::ostream* out) {
    *out << value.toString().toStdString();
}

} // namespace varnette::app
