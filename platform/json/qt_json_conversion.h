#pragma once

#include "platform/json/json_value.h"

#include <QJsonDocument>
#include <QJsonValue>

namespace varnette::json {

// Bridges to Qt's JSON types, which network code uses for replies. Two losses come from Qt:
// QJsonObject sorts its keys, and Qt keeps a whole double (1.0, also when parsed from text)
// as an integer.

// Undefined becomes null.
Value fromQJsonValue(const QJsonValue& value);
// A null document becomes null.
Value fromQJsonDocument(const QJsonDocument& document);

// Throws UnsupportedValueError for NaN or an infinity, which Qt would quietly write as null.
QJsonValue toQJsonValue(const Value& value);
// Throws TypeError unless the value is an array or an object, the only documents Qt holds.
QJsonDocument toQJsonDocument(const Value& value);

} // namespace varnette::json
