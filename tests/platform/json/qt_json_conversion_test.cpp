/*
 * Converts between Qt's JSON classes and Value in both directions and checks what survives. One
 * test starts from a document parsed by Qt, the other from text read by parse, which goes to Qt
 * and back. Values that Qt's classes would not keep must throw instead of being changed.
 */
#include "json_printing.h"
#include "platform/json/json_errors.h"
#include "platform/json/json_reader.h"
#include "platform/json/qt_json_conversion.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <limits>

using namespace varnette::json;

TEST(QtJsonConversion, ReadsAQtDocumentKeepingIntegersApart) {
    const QJsonDocument document = QJsonDocument::fromJson(
        R"({"code":0,"data":{"list":[{"aid":170001,"score":9.5,"name":"曲","tag":null}]},"ok":true})");
    const Value value = fromQJsonDocument(document);
    const Value& item = value[u"data"][u"list"].asArray().at(0);
    EXPECT_EQ(item[u"aid"], Value(170001));
    EXPECT_EQ(item[u"score"], Value(9.5));
    EXPECT_EQ(item[u"name"], Value("曲"));
    EXPECT_TRUE(item[u"tag"].isNull());
    EXPECT_EQ(value[u"ok"], Value(true));
    // An empty document and an undefined value hold no JSON value; both come out as null.
    EXPECT_TRUE(fromQJsonDocument(QJsonDocument()).isNull());
    EXPECT_TRUE(fromQJsonValue(QJsonValue(QJsonValue::Undefined)).isNull());
}

TEST(QtJsonConversion, WritesBackToQtAndRefusesWhatQtWouldLose) {
    const Value value =
        parse(QByteArray(R"({"b":[1,2.5,"x",null,false],"a":{"n":-9223372036854775808}})"));
    const QJsonDocument document = toQJsonDocument(value);
    EXPECT_EQ(document.object().value("a").toObject().value("n").toInteger(),
              std::numeric_limits<qint64>::min());
    EXPECT_EQ(document.object().value("b").toArray().at(1).toDouble(), 2.5);
    // Qt sorts the keys; members and values survive.
    const Object back = fromQJsonDocument(document).asObject();
    EXPECT_EQ(back.keys(), QStringList({"a", "b"}));
    // Compared member by member, because the source order is b, a and the returned one is a, b.
    EXPECT_EQ(back.value(u"b"), value[u"b"]);
    EXPECT_EQ(back.value(u"a"), value[u"a"]);

    // A QJsonDocument holds an array or an object at its top, so a bare number is refused by its
    // type.
    EXPECT_THROW(toQJsonDocument(Value(3)), TypeError);
    EXPECT_THROW(toQJsonValue(Value(Array{std::numeric_limits<double>::quiet_NaN()})),
                 UnsupportedValueError);
}
