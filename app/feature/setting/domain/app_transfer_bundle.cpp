/*
 * Converts transfer bundles to and from JSON and to a text form. Reading goes from the outer
 * object to the nested favourites and on to each record's own fromJson, and the first wrong field
 * ends it with an exception, so no partly filled bundle is returned. The helpers take the name of
 * the part being read and put it at the front of their messages. Writing mirrors this through
 * toJson, with dates converted to UTC.
 */
#include "app/feature/setting/domain/app_transfer_bundle.h"

#include "platform/json/json_errors.h"

#include <QStringList>
#include <limits>

namespace varnette::app {

namespace {

// Returns a reference into the given value, which must outlive its use. The caller's name for the
// part starts the message, as in "bundle.settings: expected an object".
const json::Object& transferObject(const json::Value& value, const char* what) {
    if (!value.isObject()) {
        throw json::TypeError(QStringLiteral("%1: expected an object, got %2.")
                                  .arg(QLatin1String(what), json::typeName(value.type())));
    }
    return value.asObject();
}

// Reads the number only; whether this program supports that version is not decided here. The
// caller passes the default, since the two bundles have different ones.
int transferVersion(const json::Object& object, const char* what, int missing) {
    const json::Value& value = object.value(u"schemaVersion");
    if (value.isNull()) {
        return missing;
    }
    if (!value.isNumber()) {
        throw json::TypeError(QStringLiteral("%1.schemaVersion: expected a number, got %2.")
                                  .arg(QLatin1String(what), json::typeName(value.type())));
    }
    // Taken as 64 bits and compared before narrowing, so a large number is reported: 4294967297
    // cut to 32 bits would otherwise pass as version 1.
    const qint64 version = value.asTruncatedInt64();
    if (version < std::numeric_limits<int>::min() || version > std::numeric_limits<int>::max()) {
        throw json::TypeError(QStringLiteral("%1.schemaVersion: %2 is out of range.")
                                  .arg(QLatin1String(what))
                                  .arg(version));
    }
    return int(version);
}

// Unlike the version, the date has no default: a missing one is not a string and raises the type
// error. Text that does not parse raises the format error, so callers can tell the two apart.
time::DateTime transferDate(const json::Object& object, const char* what) {
    const json::Value& value = object.value(u"exportedAt");
    if (!value.isString()) {
        throw json::TypeError(QStringLiteral("%1.exportedAt: expected a string, got %2.")
                                  .arg(QLatin1String(what), json::typeName(value.type())));
    }
    const auto date = time::DateTime::parseIso8601(value.asString());
    if (!date) {
        throw json::FormatError(QStringLiteral("%1.exportedAt: \"%2\" is not an ISO-8601 date.")
                                    .arg(QLatin1String(what), value.asString()));
    }
    return *date;
}

// Record needs a static fromJson. Records keep the file's order, and an exception from a single
// element abandons the whole list.
template <typename Record>
QList<Record> transferRecords(const json::Object& object, const char* key) {
    const json::Value& value = object.value(QString::fromLatin1(key));
    QList<Record> records;
    // Both a missing key and an explicit null give an empty list.
    if (value.isNull()) {
        return records;
    }
    if (!value.isArray()) {
        throw json::TypeError(QStringLiteral("favorites.%1: expected an array, got %2.")
                                  .arg(QLatin1String(key), json::typeName(value.type())));
    }
    for (const json::Value& element : value.asArray()) {
        records.append(Record::fromJson(element));
    }
    return records;
}

// The counterpart of transferRecords; an empty list becomes an empty array, not a missing key.
template <typename Record>
json::Array transferArray(const QList<Record>& records) {
    json::Array array;
    array.reserve(records.size());
    for (const Record& record : records) {
        array.push_back(record.toJson());
    }
    return array;
}

template <typename Record>
QString transferListText(const QList<Record>& records) {
    QStringList parts;
    for (const Record& record : records) {
        parts.append(record.toString());
    }
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

} // namespace

json::Value FavoritesTransferBundle::toJson() const {
    // The date is converted on writing, so a value held with an offset, such as 10:00 at +02:00,
    // is written as the same moment in UTC, 08:00.
    return json::Object{{QStringLiteral("schemaVersion"), schemaVersion},
                        {QStringLiteral("exportedAt"), exportedAt.toUtc().toIso8601()},
                        {QStringLiteral("collections"), transferArray(collections)},
                        {QStringLiteral("entries"), transferArray(entries)},
                        {QStringLiteral("memberships"), transferArray(memberships)}};
}

FavoritesTransferBundle FavoritesTransferBundle::fromJson(const json::Value& value) {
    const json::Object& object = transferObject(value, "favorites");
    FavoritesTransferBundle bundle;
    bundle.schemaVersion = transferVersion(object, "favorites", kSchemaVersion);
    bundle.exportedAt = transferDate(object, "favorites");
    bundle.collections = transferRecords<FavoriteCollection>(object, "collections");
    bundle.entries = transferRecords<FavoriteEntry>(object, "entries");
    bundle.memberships = transferRecords<FavoriteMembership>(object, "memberships");
    return bundle;
}

// The number is filled in first and all the texts together in one call, so a "%3" inside a
// record's text is not replaced by a later argument.
QString FavoritesTransferBundle::toString() const {
    return QStringLiteral("FavoritesTransferBundle(schemaVersion: %1, exportedAt: %2, "
                          "collections: %3, entries: %4, memberships: %5)")
        .arg(schemaVersion)
        .arg(exportedAt.toIso8601(), transferListText(collections), transferListText(entries),
             transferListText(memberships));
}

// Without settings an empty "settings" object is written, which fromJson reads back as an empty
// list.
json::Value AppTransferBundle::toJson() const {
    json::Object settingsObject;
    for (const auto& [key, text] : settings) {
        settingsObject.insert(key, text);
    }
    return json::Object{{QStringLiteral("schemaVersion"), schemaVersion},
                        {QStringLiteral("exportedAt"), exportedAt.toUtc().toIso8601()},
                        {QStringLiteral("favorites"), favorites.toJson()},
                        {QStringLiteral("settings"), settingsObject}};
}

AppTransferBundle AppTransferBundle::fromJson(const json::Value& value) {
    const json::Object& object = transferObject(value, "bundle");
    AppTransferBundle bundle;
    bundle.schemaVersion = transferVersion(object, "bundle", kSchemaVersion);
    bundle.exportedAt = transferDate(object, "bundle");
    const json::Value& favorites = object.value(u"favorites");
    // The favourites are required, while settings may be absent. Checking here also makes the
    // message name "bundle.favorites"; the nested reader would say just "favorites".
    if (!favorites.isObject()) {
        throw json::TypeError(QStringLiteral("bundle.favorites: expected an object, got %1.")
                                  .arg(json::typeName(favorites.type())));
    }
    // The nested part carries its own "schemaVersion" with its own default: a file without either
    // number reads as 2 outside and 1 inside.
    bundle.favorites = FavoritesTransferBundle::fromJson(favorites);
    const json::Value& settings = object.value(u"settings");
    if (!settings.isNull()) {
        for (const json::Member& member : transferObject(settings, "bundle.settings")) {
            // Nothing is converted: a setting written as the JSON value true is refused, the text
            // "true" is accepted.
            if (!member.value.isString()) {
                throw json::TypeError(
                    QStringLiteral("bundle.settings.%1: expected a string, got %2.")
                        .arg(member.key, json::typeName(member.value.type())));
            }
            // Keys are taken as they come, without comparing them to a list of known settings.
            bundle.settings.emplace_back(member.key, member.value.asString());
        }
    }
    return bundle;
}

QString AppTransferBundle::toString() const {
    QStringList parts;
    for (const auto& [key, text] : settings) {
        parts.append(key + QStringLiteral(": ") + text);
    }
    return QStringLiteral("AppTransferBundle(schemaVersion: %1, exportedAt: %2, favorites: %3, "
                          "settings: {%4})")
        .arg(schemaVersion)
        .arg(exportedAt.toIso8601(), favorites.toString(), parts.join(QStringLiteral(", ")));
}

} // namespace varnette::app
