// The export forms of the three favourites records. Reading is strict for the required fields
// and for the numbers: a number that is not finite or does not fit its field fails as a type
// error, never through a cast.
#include "app/feature/favorites/domain/favorite_collection.h"
#include "app/feature/favorites/domain/favorite_entry.h"
#include "app/feature/favorites/domain/favorite_membership.h"
#include "platform/json/json_errors.h"

#include <limits>

namespace varnette::app {

namespace {

// The object of a record, or a type error naming the record.
const json::Object& favoriteJsonObject(const json::Value& value, const char* record) {
    // Tested before asObject, so a null, a list or a bare number ends in an error that names the
    // record and the type found.
    if (!value.isObject()) {
        throw json::TypeError(QStringLiteral("%1: expected an object, got %2.")
                                  .arg(QLatin1String(record), json::typeName(value.type())));
    }
    return value.asObject();
}

// Throws on each path and is marked so, which lets the readers below go straight on to asString or
// asBool after their type check without an else branch.
[[noreturn]] void failFavoriteJsonField(const char* record, const char* key,
                                        const QString& expected, const json::Value& found) {
    throw json::TypeError(QStringLiteral("%1.%2: expected %3, got %4.")
                              .arg(QLatin1String(record), QLatin1String(key), expected,
                                   json::typeName(found.type())));
}

QString favoriteJsonText(const json::Object& object, const char* record, const char* key) {
    const json::Value& value = object.value(QString::fromLatin1(key));
    // No conversion is tried: a number such as 12 in a text field fails, while an empty string
    // passes and is left to the caller.
    if (!value.isString()) {
        failFavoriteJsonField(record, key, QStringLiteral("a string"), value);
    }
    return value.asString();
}

std::optional<QString> favoriteJsonOptionalText(const json::Object& object, const char* record,
                                                const char* key) {
    const json::Value& value = object.value(QString::fromLatin1(key));
    // Null becomes nullopt, but an empty string stays a present, empty text. The export writes an
    // absent text as null, so the two cases remain apart after a round trip.
    if (value.isNull()) {
        return std::nullopt;
    }
    if (!value.isString()) {
        failFavoriteJsonField(record, key, QStringLiteral("a string or null"), value);
    }
    return value.asString();
}

bool favoriteJsonFlag(const json::Object& object, const char* record, const char* key) {
    const json::Value& value = object.value(QString::fromLatin1(key));
    if (!value.isBool()) {
        failFavoriteJsonField(record, key, QStringLiteral("a boolean"), value);
    }
    return value.asBool();
}

// Any number, cut toward zero; one beyond 64 bits is a type error.
qint64 favoriteJsonInteger(const json::Object& object, const char* record, const char* key) {
    const json::Value& value = object.value(QString::fromLatin1(key));
    if (!value.isNumber()) {
        failFavoriteJsonField(record, key, QStringLiteral("a number"), value);
    }
    // The conversion's own message does not come with the field's name, so its type error is
    // caught and thrown again as "record.key: message". Exceptions of other types pass through
    // unchanged.
    try {
        return value.asTruncatedInt64();
    } catch (const json::TypeError& error) {
        throw json::TypeError(QStringLiteral("%1.%2: %3")
                                  .arg(QLatin1String(record), QLatin1String(key), error.message()));
    }
}

std::optional<qint64> favoriteJsonOptionalInteger(const json::Object& object, const char* record,
                                                  const char* key) {
    // Only null counts as absent. Anything else goes to the strict reader, so a text such as "7"
    // fails instead of being taken for a missing number.
    if (object.value(QString::fromLatin1(key)).isNull()) {
        return std::nullopt;
    }
    return favoriteJsonInteger(object, record, key);
}

std::optional<int> favoriteJsonOptionalInt32(const json::Object& object, const char* record,
                                             const char* key) {
    // Read as 64 bits first, so that the range is tested before the value is narrowed: 2147483647
    // is accepted, while 2147483648 throws where a plain cast would turn it into another number. A
    // fraction was already cut by then, so 3.7 arrives here as 3.
    const std::optional<qint64> number = favoriteJsonOptionalInteger(object, record, key);
    if (number &&
        (*number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())) {
        throw json::TypeError(QStringLiteral("%1.%2: %3 is beyond a 32-bit integer.")
                                  .arg(QLatin1String(record), QLatin1String(key))
                                  .arg(*number));
    }
    // The cast cannot change the value, because a number outside the range of int has thrown
    // above.
    return number ? std::optional<int>(static_cast<int>(*number)) : std::nullopt;
}

time::DateTime favoriteJsonDate(const json::Object& object, const char* record, const char* key) {
    // Two kinds of failure are kept apart: a value that is not a string throws a TypeError in this
    // call, and a string that does not parse as a date throws the FormatError below, with the text
    // in its message.
    const QString text = favoriteJsonText(object, record, key);
    const std::optional<time::DateTime> date = time::DateTime::parseIso8601(text);
    if (!date) {
        throw json::FormatError(QStringLiteral("%1.%2: \"%3\" is not an ISO 8601 date-time.")
                                    .arg(QLatin1String(record), QLatin1String(key), text));
    }
    return *date;
}

// Serves the optional texts; the template below serves the optional numbers. An argument that fits
// both picks this one, as a plain function wins over a template.
json::Value favoriteJsonOrNull(const std::optional<QString>& text) {
    return text ? json::Value(*text) : json::Value();
}

template <typename Integer>
json::Value favoriteJsonOrNull(const std::optional<Integer>& number) {
    return number ? json::Value(*number) : json::Value();
}

} // namespace

json::Value FavoriteCollection::toJson() const {
    // The two dates go out as ISO 8601 text, the form favoriteJsonDate parses on the way back.
    return json::Object{
        {QStringLiteral("id"), id},
        {QStringLiteral("name"), name},
        {QStringLiteral("isSystem"), isSystem},
        {QStringLiteral("createdAt"), createdAt.toIso8601()},
        {QStringLiteral("updatedAt"), updatedAt.toIso8601()},
    };
}

FavoriteCollection FavoriteCollection::fromJson(const json::Value& value) {
    constexpr const char* record = "FavoriteCollection";
    const json::Object& object = favoriteJsonObject(value, record);
    // The braces run the readers from top to bottom, so with several bad fields the error names
    // the first one in this order. The order must also match the order of the record's fields.
    return {
        favoriteJsonText(object, record, "id"),
        favoriteJsonText(object, record, "name"),
        favoriteJsonFlag(object, record, "isSystem"),
        favoriteJsonDate(object, record, "createdAt"),
        favoriteJsonDate(object, record, "updatedAt"),
    };
}

json::Value FavoriteEntry::toJson() const {
    // Absent optional fields are written as null rather than left out, so an exported entry has
    // the same twelve keys whatever it holds.
    return json::Object{
        {QStringLiteral("itemId"), itemId()},
        {QStringLiteral("aid"), aid()},
        {QStringLiteral("bvid"), bvid()},
        {QStringLiteral("title"), title()},
        {QStringLiteral("author"), author()},
        {QStringLiteral("coverUrl"), coverUrl()},
        {QStringLiteral("cid"), favoriteJsonOrNull(cid())},
        {QStringLiteral("page"), favoriteJsonOrNull(page())},
        {QStringLiteral("pageTitle"), favoriteJsonOrNull(pageTitle())},
        {QStringLiteral("durationText"), favoriteJsonOrNull(durationText())},
        {QStringLiteral("createdAt"), createdAt().toIso8601()},
        {QStringLiteral("updatedAt"), updatedAt().toIso8601()},
    };
}

FavoriteEntry FavoriteEntry::fromJson(const json::Value& value) {
    constexpr const char* record = "FavoriteEntry";
    const json::Object& object = favoriteJsonObject(value, record);
    // Filled step by step; a field that fails throws out of the function, so a half-read entry
    // never reaches the caller.
    FavoriteEntry entry;
    entry.setItemId(favoriteJsonText(object, record, "itemId"));
    entry.setAid(favoriteJsonInteger(object, record, "aid"));
    // Texts are gathered here and handed over by one setTexts call at the end, while the item id,
    // numbers and dates go into the entry directly. A new text field has to be filled before that
    // call.
    FavoriteEntryTexts texts;
    texts.bvid = favoriteJsonText(object, record, "bvid");
    texts.title = favoriteJsonText(object, record, "title");
    texts.author = favoriteJsonText(object, record, "author");
    texts.coverUrl = favoriteJsonText(object, record, "coverUrl");
    entry.setCid(favoriteJsonOptionalInteger(object, record, "cid"));
    // The page is the one number held to 32 bits; aid and cid keep the full 64.
    entry.setPage(favoriteJsonOptionalInt32(object, record, "page"));
    texts.pageTitle = favoriteJsonOptionalText(object, record, "pageTitle");
    texts.durationText = favoriteJsonOptionalText(object, record, "durationText");
    entry.setCreatedAt(favoriteJsonDate(object, record, "createdAt"));
    entry.setUpdatedAt(favoriteJsonDate(object, record, "updatedAt"));
    entry.setTexts(texts);
    return entry;
}

json::Value FavoriteMembership::toJson() const {
    return json::Object{
        {QStringLiteral("id"), id()},
        {QStringLiteral("collectionId"), collectionId()},
        {QStringLiteral("itemId"), itemId()},
        {QStringLiteral("addedAt"), addedAt().toIso8601()},
    };
}

FavoriteMembership FavoriteMembership::fromJson(const json::Value& value) {
    constexpr const char* record = "FavoriteMembership";
    const json::Object& object = favoriteJsonObject(value, record);
    // The id is read as it was exported, not built again from the other two, and this function
    // does not compare them.
    return {
        favoriteJsonText(object, record, "id"),
        favoriteJsonText(object, record, "collectionId"),
        favoriteJsonText(object, record, "itemId"),
        favoriteJsonDate(object, record, "addedAt"),
    };
}

} // namespace varnette::app
