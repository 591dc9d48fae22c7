/*
 * Turns typed box values and keys into JSON through one recursive switch over the value's kind.
 * Plain scalars pass straight through, typed lists and sets share one array helper, and generic
 * lists, maps and records come back into the switch for their nested values. The registry travels
 * down with every step, because a record at any depth needs its adapter to be shown by its fields.
 */
#include "tests/tools/box_json.h"

#include "platform/json/double_text.h"

#include <cmath>

namespace varnette::app {

namespace {

json::Value numberToJson(double number) {
    // JSON has no NaN or infinity; their text keeps them visible.
    return std::isfinite(number) ? json::Value(number)
                                 : json::Value(json::formatDoubleShortest(number));
}

// Calls convert once for each item in the list's own order; an empty list gives an empty array,
// not null.
template <typename List, typename Convert>
json::Value arrayOf(const List& items, Convert convert) {
    json::Array array;
    for (const auto& item : items) {
        array.push_back(convert(item));
    }
    return array;
}

} // namespace

json::Value boxKeyToJson(const BoxKey& key) {
    return key.isInteger() ? json::Value(qint64(key.integer())) : json::Value(key.text());
}

json::Value boxValueToJson(const BoxValue& value, const BoxAdapterRegistry& registry) {
    // Binds the registry, so the recursion fits arrayOf as a converter of one argument.
    const auto nested = [&](const BoxValue& item) { return boxValueToJson(item, registry); };
    switch (value.kind()) {
    case BoxValueKind::Null:
        return nullptr;
    case BoxValueKind::Integer:
        return value.asInteger();
    case BoxValueKind::Double:
        return numberToJson(value.asNumber());
    case BoxValueKind::Boolean:
        return value.asBoolean();
    case BoxValueKind::Text:
        return value.asText();
    case BoxValueKind::BigInteger:
        return value.asBigInteger();
    case BoxValueKind::Bytes:
        // char may be signed, so the byte goes through quint8 first: 0xFF prints as 255, not -1.
        return arrayOf(value.asBytes(), [](char byte) { return json::Value(int(quint8(byte))); });
    case BoxValueKind::IntegerList:
    // Sets are written as plain arrays, so the JSON does not tell a set from a list.
    case BoxValueKind::IntegerSet:
        return arrayOf(value.asIntegers(), [](qint64 item) { return json::Value(item); });
    case BoxValueKind::DoubleList:
    case BoxValueKind::DoubleSet:
        return arrayOf(value.asNumbers(), numberToJson);
    case BoxValueKind::BooleanList:
        return arrayOf(value.asBooleans(), [](bool item) { return json::Value(item); });
    case BoxValueKind::TextList:
    case BoxValueKind::TextSet:
        return arrayOf(value.asTexts(), [](const QString& item) { return json::Value(item); });
    case BoxValueKind::List:
    case BoxValueKind::Set:
        return arrayOf(value.asList(), nested);
    case BoxValueKind::Map: {
        json::Object object;
        for (const BoxMapEntry& entry : value.asMap()) {
            // JSON object keys must be strings: a text key is used as it stands, any other kind as
            // its toString form.
            const QString key =
                entry.key.kind() == BoxValueKind::Text ? entry.key.asText() : entry.key.toString();
            object.insert(key, nested(entry.value));
        }
        return object;
    }
    case BoxValueKind::Links:
        return json::Object{{"box", value.asLinks().boxName},
                            {"keys", arrayOf(value.asLinks().keys, boxKeyToJson)}};
    case BoxValueKind::DateTime:
    case BoxValueKind::DateTimeWithoutZone:
        return value.asDateTime().toIso8601();
    case BoxValueKind::Duration:
        return json::Object{{"microseconds", qint64(value.asDuration().count())}};
    case BoxValueKind::Record: {
        const BoxRecord& record = value.asRecord();
        // Null for a type without an adapter; the record then falls back to its own text. What
        // describe returns goes through the switch again, so records nested in it are described
        // too.
        const BoxRecordAdapter* adapter = registry.adapterForType(record.type());
        return adapter ? nested(adapter->describe(record)) : json::Value(record.toString());
    }
    }
    // Every case above returns, so this is reached only by a kind outside them.
    return nullptr;
}

} // namespace varnette::app
