/*
 * Checks how loosely typed JSON values are read as maps and as lists of maps. For a value that is
 * not a map, one reader throws, one returns no value and one returns an empty object. The list
 * reader takes null and missing as an empty list but throws for other values that are not lists.
 */
#include "app/common/json_readers.h"
#include "platform/json/json_errors.h"

#include "tests/support/qt_printers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace varnette::app;
namespace json = varnette::json;

namespace {

// The text is wrapped in an array so that a bare scalar parses too: "3" becomes "[3]", whose first
// element is returned. Text that does not parse yields an undefined value.
QJsonValue parse(const char* text) {
    return QJsonDocument::fromJson(QByteArray("[") + text + "]").array().at(0);
}

} // namespace

TEST(JsonReaders, MapReadersTakeObjectsAndTreatNullAndMissingAsAbsent) {
    const QJsonObject object{{"title", "x"}, {"cid", 7}};
    EXPECT_EQ(asStringKeyedMap(object), object);
    EXPECT_EQ(asNullableStringKeyedMap(object), object);
    EXPECT_EQ(asStringKeyedMapOrEmpty(object), object);

    const QJsonValue notMaps[] = {QJsonValue(),
                                  QJsonValue(QJsonValue::Undefined),
                                  object.value("missing"),
                                  parse("[{}]"),
                                  parse("\"text\""),
                                  parse("3"),
                                  parse("false")};
    for (const QJsonValue& value : notMaps) {
        SCOPED_TRACE(QJsonDocument(QJsonArray{value}).toJson().toStdString());
        EXPECT_EQ(asNullableStringKeyedMap(value), std::nullopt);
        EXPECT_EQ(asStringKeyedMapOrEmpty(value), QJsonObject());
        try {
            asStringKeyedMap(value);
            // Reached only when nothing was thrown; without it, a reader that accepted the value
            // would pass unnoticed.
            ADD_FAILURE() << "no format error";
        } catch (const json::FormatError& error) {
            EXPECT_EQ(error.message(), "Expected a map value.");
        }
    }
}

TEST(JsonReaders, ListOfMapsKeepsTheMapsInOrderAndSkipsTheRest) {
    const QList<QJsonObject> maps = asListOfMaps(parse(R"([{"a": 1}, 3, null, [], {"b": 2}])"));
    EXPECT_EQ(maps, (QList<QJsonObject>{QJsonObject{{"a", 1}}, QJsonObject{{"b", 2}}}));

    EXPECT_TRUE(asListOfMaps(QJsonValue()).isEmpty());
    EXPECT_TRUE(asListOfMaps(QJsonObject().value("missing")).isEmpty());
    EXPECT_TRUE(asListOfMaps(parse("[]")).isEmpty());

    // The second text is a JSON string that merely contains brackets; it counts as a string, not
    // as a list.
    for (const char* text : {R"({"a": 1})", "\"[]\"", "0", "true"}) {
        EXPECT_THROW(asListOfMaps(parse(text)), json::TypeError) << text;
    }
}
