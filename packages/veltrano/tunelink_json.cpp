/*
 * Reads loosely typed JSON and option values without failing on a wrong type: the result is then
 * an empty list, an empty object, no value or the caller's fallback. That lets the mappers chain
 * these helpers without checks of their own. The list encoder runs a given mapper over the songs
 * in order and writes the records as one compact array.
 */
#include "packages/veltrano/tunelink_json.h"

#include "platform/json/double_text.h"
#include "platform/json/json_writer.h"

#include <QMetaType>
#include <QVariant>

namespace varnette::veltrano {

json::Array pickList(const json::Value& root, const QStringList& path) {
    // A pointer walks down the tree, so only the list at the end is copied. With an empty path the
    // root itself must be the list.
    const json::Value* current = &root;
    for (const QString& key : path) {
        // A missing key yields a value that is no object, so the next round, or the array test
        // after the last one, ends the walk with an empty list.
        if (!current->isObject()) {
            return {};
        }
        current = &current->asObject().value(key);
    }
    return current->isArray() ? current->asArray() : json::Array{};
}

json::Object asMap(const json::Value& value) {
    return value.isObject() ? value.asObject() : json::Object{};
}

std::optional<QString> textForm(const json::Value& value) {
    switch (value.type()) {
    case json::Type::Null:
        return std::nullopt;
    case json::Type::Bool:
        return value.asBool() ? QStringLiteral("true") : QStringLiteral("false");
    case json::Type::Integer:
        return QString::number(value.asInt64());
    case json::Type::Double:
        return json::formatDoubleShortest(value.asDouble());
    case json::Type::String:
        return value.asString();
    case json::Type::Array:
    case json::Type::Object:
        return QString::fromUtf8(json::writeCompact(value));
    }
    return std::nullopt;
}

std::optional<QString> firstTextForm(const json::Object& object, const QStringList& keys) {
    for (const QString& key : keys) {
        const json::Value& value = object.value(key);
        // An empty text counts as present: with "pic_str" empty and "pic" 5, the keys in that
        // order give the empty text, not "5".
        if (!value.isNull()) {
            return textForm(value);
        }
    }
    return std::nullopt;
}

qint64 intOption(const TunelinkOptions& options, const QString& key, qint64 fallback) {
    const QVariant value = options.value(key);
    // The stored type decides, not whether QVariant could convert it: a double 2.0 or a boolean
    // takes the fallback.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Long:
        return value.toLongLong();
    case QMetaType::UInt:
    case QMetaType::ULongLong: {
        bool ok = false;
        const qint64 number = value.toLongLong(&ok);
        return ok ? number : fallback;
    }
    case QMetaType::QString: {
        bool ok = false;
        // With base 10 fixed, "010" reads as 10, while "0x10" and numbers beyond 64 bits give the
        // fallback.
        const qint64 number = value.toString().toLongLong(&ok, 10);
        return ok ? number : fallback;
    }
    default:
        return fallback;
    }
}

QString encodeTunelinkList(const json::Array& songs,
                           const std::function<json::Object(const json::Value&)>& mapSong) {
    json::Array records;
    records.reserve(songs.size());
    for (const json::Value& song : songs) {
        records.emplace_back(mapSong(song));
    }
    return QString::fromUtf8(json::writeCompact(json::Value(std::move(records))));
}

} // namespace varnette::veltrano
