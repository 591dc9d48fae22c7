#pragma once

#include "packages/veltrano/tunelink_answer.h"
#include "platform/json/json_value.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace varnette::veltrano {

// Lenient readers of the services' answers: a missing or mistyped level never fails.

// The list at the end of the key path, or an empty list.
json::Array pickList(const json::Value& root, const QStringList& path);
// An object as it is; anything else an empty object.
json::Object asMap(const json::Value& value);
// The value's text form: a text as it is, a number as written in JSON, a boolean as
// "true"/"false", a list or an object as compact JSON; none for null.
std::optional<QString> textForm(const json::Value& value);
// textForm of the first of the keys whose value is present (not null), or none.
std::optional<QString> firstTextForm(const json::Object& object, const QStringList& keys);
// An option read as an integer: an integer as it is, a text of a decimal integer parsed;
// anything else (a fractional number, a whole number written as a double, an empty text,
// a missing key) gives the fallback.
qint64 intOption(const TunelinkOptions& options, const QString& key, qint64 fallback);

// The compact JSON text of the songs mapped to unified song records.
QString encodeTunelinkList(const json::Array& songs,
                           const std::function<json::Object(const json::Value&)>& mapSong);

} // namespace varnette::veltrano
