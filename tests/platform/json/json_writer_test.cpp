/*
 * Builds value trees in code and compares the bytes that writeIndented and writeCompact make of
 * them with literal text. The comparison is exact, so a change in key order, spacing, number form
 * or escaping fails a case. The last test gives both writers numbers that JSON cannot express and
 * expects an exception instead of output.
 */
#include "json_printing.h"
#include "platform/json/json_errors.h"
#include "platform/json/json_writer.h"

#include <gtest/gtest.h>
#include <limits>

using namespace varnette::json;

TEST(JsonWriter, IndentedKeepsKeyOrderAndLayout) {
    const Value bundle(Object{
        {"schemaVersion", 2},
        {"exportedAt", "2024-05-01T13:08:30.125Z"},
        {"favorites",
         Object{
             {"schemaVersion", 1},
             {"collections",
              Array{Object{
                  {"id", "liked"}, {"name", "我喜欢"}, {"isSystem", true}, {"cid", nullptr}}}},
             {"entries", Array{}},
             {"memberships", Object{}},
         }},
        {"settings", Object{{"themeMode", ""}, {"app.appearance.use_glass_bar", "true"}}},
        {"numbers", Array{1, 1.0, 0.5, -3}},
    });
    // The raw literal opens directly with the brace and closes right after the last one, so the
    // expected text has no newline at either end. Empty containers stay on one line, and 1.0 keeps
    // its fraction so that it stays apart from the integer 1.
    const char* expected = R"({
  "schemaVersion": 2,
  "exportedAt": "2024-05-01T13:08:30.125Z",
  "favorites": {
    "schemaVersion": 1,
    "collections": [
      {
        "id": "liked",
        "name": "我喜欢",
        "isSystem": true,
        "cid": null
      }
    ],
    "entries": [],
    "memberships": {}
  },
  "settings": {
    "themeMode": "",
    "app.appearance.use_glass_bar": "true"
  },
  "numbers": [
    1,
    1.0,
    0.5,
    -3
  ]
})";
    EXPECT_EQ(writeIndented(bundle), QByteArray(expected));
}

TEST(JsonWriter, CompactForms) {
    const QString loneSurrogate = QString(QChar(0xD800)) + u'x';
    const struct {
        Value value;
        QByteArray expected;
    } cases[] = {
        {Value(), "null"},
        {Value(false), "false"},
        {Value(std::numeric_limits<qint64>::min()), "-9223372036854775808"},
        {Value(2.0), "2.0"},
        {Value(-0.0), "-0.0"},
        {Value(0.1), "0.1"},
        {Value(1e21), "1e+21"},
        {Value("\"\\/\b\f\n\r\t\x01\x1f\x7f"), R"("\"\\/\b\f\n\r\t\u0001\u001f)"
                                               "\x7f\""},
        {Value("中文 😀"), "\"中文 😀\""},
        {Value(loneSurrogate), R"("\ud800x")"},
        {Value(Array{}), "[]"},
        {Value(Object{}), "{}"},
        {Value(Object{{"b", Array{1, "x", nullptr}}, {"a", Object{{"k", true}}}}),
         R"({"b":[1,"x",null],"a":{"k":true}})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(writeCompact(c.value), c.expected);
    }
}

TEST(JsonWriter, RefusesNonFiniteNumbersAnywhere) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Both infinities sit inside containers, so the check has to reach nested values.
    for (const Value& value : {Value(nan), Value(Array{1, inf}), Value(Object{{"volume", -inf}})}) {
        EXPECT_THROW(writeCompact(value), UnsupportedValueError);
        EXPECT_THROW(writeIndented(value), UnsupportedValueError);
    }
}
