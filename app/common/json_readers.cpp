/*
 * Narrows decoded JSON values to objects or lists of objects. The strict map reader throws, and
 * the nullable and or-empty readers are layered on top of it, each softening the result of the one
 * below.
 */
#include "app/common/json_readers.h"

#include "platform/json/json_errors.h"

#include <QJsonArray>

namespace varnette::app {

namespace {

bool isAbsent(const QJsonValue& value) {
    return value.isNull() || value.isUndefined();
}

} // namespace

QJsonObject asStringKeyedMap(const QJsonValue& value) {
    if (!value.isObject()) {
        throw json::FormatError(QStringLiteral("Expected a map value."));
    }
    return value.toObject();
}

std::optional<QJsonObject> asNullableStringKeyedMap(const QJsonValue& value) {
    if (isAbsent(value)) {
        return std::nullopt;
    }
    try {
        // A number or a string gets this far, makes the strict reader throw and ends as nullopt,
        // just like null.
        return asStringKeyedMap(value);
    } catch (const json::FormatError&) {
        return std::nullopt;
    }
}

QJsonObject asStringKeyedMapOrEmpty(const QJsonValue& value) {
    return asNullableStringKeyedMap(value).value_or(QJsonObject{});
}

QList<QJsonObject> asListOfMaps(const QJsonValue& value) {
    if (isAbsent(value)) {
        return {};
    }
    if (!value.isArray()) {
        throw json::TypeError(QStringLiteral("Expected a list value."));
    }
    QList<QJsonObject> maps;
    for (const QJsonValue& element : value.toArray()) {
        // [{"a": 1}, 3, null, {}] gives two maps: the empty object counts, and the check keeps
        // asStringKeyedMap() from throwing.
        if (element.isObject()) {
            maps.append(asStringKeyedMap(element));
        }
    }
    return maps;
}

} // namespace varnette::app
