/*
 * Converts between Value trees and Qt's JSON types in both directions. Reading and writing each
 * centre on one function that switches on the kind of value and recurses into arrays and objects;
 * the document functions only pick the root and hand it on. An exception thrown for a nested value
 * abandons the whole conversion, so no half-built tree reaches the caller.
 */
#include "platform/json/qt_json_conversion.h"

#include "platform/json/double_text.h"
#include "platform/json/json_errors.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMetaType>
#include <QVariant>
#include <cmath>

namespace varnette::json {

namespace {

Value fromQJsonArray(const QJsonArray& array) {
    Array elements;
    elements.reserve(size_t(array.size()));
    for (const QJsonValue& element : array) {
        elements.push_back(fromQJsonValue(element));
    }
    return elements;
}

// The members are inserted in the order Qt iterates them, so the result has Qt's key order and not
// that of the text the object was parsed from.
Value fromQJsonObject(const QJsonObject& object) {
    Object members;
    for (auto it = object.begin(); it != object.end(); ++it) {
        members.insert(it.key(), fromQJsonValue(it.value()));
    }
    return members;
}

} // namespace

Value fromQJsonValue(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return nullptr;
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::Double:
        // QJsonValue reports integers as Double too; its variant tells them apart.
        if (value.toVariant().typeId() == QMetaType::LongLong) {
            // Going through a double would round large integers: 9007199254740993 (2^53 + 1) would
            // come back as 9007199254740992.
            return value.toInteger();
        }
        return value.toDouble();
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Array:
        return fromQJsonArray(value.toArray());
    case QJsonValue::Object:
        return fromQJsonObject(value.toObject());
    }
    // Reached only if type() gives a value outside the cases above; it then counts as null, like
    // Undefined.
    return nullptr;
}

Value fromQJsonDocument(const QJsonDocument& document) {
    if (document.isArray()) {
        return fromQJsonArray(document.array());
    }
    if (document.isObject()) {
        return fromQJsonObject(document.object());
    }
    return nullptr;
}

QJsonValue toQJsonValue(const Value& value) {
    switch (value.type()) {
    case Type::Null:
        return QJsonValue(QJsonValue::Null);
    case Type::Bool:
        return value.asBool();
    case Type::Integer:
        return value.asInt64();
    case Type::Double: {
        const double number = value.asDouble();
        // Checked here because QJsonValue would accept the number and the loss would show only in
        // the written text.
        if (!std::isfinite(number)) {
            throw UnsupportedValueError(QStringLiteral("JSON cannot carry the number %1.")
                                            .arg(formatDoubleShortest(number)));
        }
        return number;
    }
    case Type::String:
        return value.asString();
    case Type::Array: {
        QJsonArray array;
        for (const Value& element : value.asArray()) {
            array.append(toQJsonValue(element));
        }
        return array;
    }
    case Type::Object: {
        QJsonObject object;
        for (const Member& member : value.asObject()) {
            object.insert(member.key, toQJsonValue(member.value));
        }
        return object;
    }
    }
    return QJsonValue(QJsonValue::Null);
}

QJsonDocument toQJsonDocument(const Value& value) {
    // The root's kind is tested before anything is converted, so a scalar root fails at once. The
    // toArray and toObject calls below then match what toQJsonValue returns for that kind.
    if (value.isArray()) {
        return QJsonDocument(toQJsonValue(value).toArray());
    }
    if (value.isObject()) {
        return QJsonDocument(toQJsonValue(value).toObject());
    }
    throw TypeError(QStringLiteral("Expected an array or an object for a JSON document, got %1.")
                        .arg(typeName(value.type())));
}

} // namespace varnette::json
