#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <optional>

// Tolerant readers of decoded JSON. A value is absent when it is JSON null or undefined
// (what a lookup of a missing key or index gives).
namespace varnette::app {

// The object itself; anything else throws json::FormatError "Expected a map value.".
QJsonObject asStringKeyedMap(const QJsonValue& value);

// The object, or nothing for an absent value or one that is not an object.
std::optional<QJsonObject> asNullableStringKeyedMap(const QJsonValue& value);

// The object, or an empty one for an absent value or one that is not an object.
QJsonObject asStringKeyedMapOrEmpty(const QJsonValue& value);

// The objects of a list in order, other elements skipped; an absent value gives an empty
// list; a value that is neither absent nor a list throws json::TypeError.
QList<QJsonObject> asListOfMaps(const QJsonValue& value);

} // namespace varnette::app
