/*
 * Checks what the JSON reader accepts, what it refuses and how it reports errors. Accepted text is
 * compared with values built by hand, and numbers are also written out and read again. Refused
 * text must raise FormatError, with the line and column of the fault in its message.
 */
#include "json_printing.h"
#include "platform/json/json_errors.h"
#include "platform/json/json_reader.h"
#include "platform/json/json_writer.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace varnette::json;

TEST(JsonReader, NumbersKeepTheirKindThroughARoundTrip) {
    // A fraction or exponent makes a number a double, so 1e2 is 100.0 and not the integer 100. An
    // integer one past the qint64 maximum becomes a double too, 1e-400 underflows to 0.0, and -0
    // reads as the integer 0.
    const QByteArray text = "[0, -0, 1, 1.0, 1e2, -2.5E-3, 9223372036854775807, "
                            "-9223372036854775808, 9223372036854775808, 1e-400, 4.9e-324]";
    const Array numbers = parse(text).asArray();
    const Array expected{0,
                         0,
                         1,
                         1.0,
                         100.0,
                         -0.0025,
                         std::numeric_limits<qint64>::max(),
                         std::numeric_limits<qint64>::min(),
                         9223372036854775808.0,
                         0.0,
                         4.9e-324};
    // The loop indexes both arrays, so a size mismatch has to stop the test here.
    ASSERT_EQ(numbers.size(), expected.size());
    for (size_t i = 0; i < numbers.size(); ++i) {
        EXPECT_EQ(numbers[i].type(), expected[i].type()) << "element " << i;
        EXPECT_EQ(numbers[i], expected[i]) << "element " << i;
    }
    EXPECT_EQ(writeCompact(parse(writeCompact(Value(numbers)))), writeCompact(Value(numbers)));
    // Without the ".0" the number would come back as an integer.
    EXPECT_EQ(writeCompact(numbers[3]), "1.0");
}

TEST(JsonReader, StringsEscapesAndWhitespace) {
    const Value value = parse(QByteArray(" \r\n\t{\"k\\u00e9y\" : \"a\\\"b\\\\c\\/\\n\\t"
                                         "\\ud83d\\ude00\\ud800 中\" } \n"));
    const QString expected = QStringLiteral("a\"b\\c/\n\t") + QString::fromUtf8("😀") +
                             QChar(0xD800) + u' ' + QString::fromUtf8("中");
    EXPECT_EQ(value[u"k\u00e9y"], Value(expected));
    EXPECT_EQ(parse(QStringLiteral("[true,false,null]")), Value(Array{true, false, nullptr}));
}

TEST(JsonReader, RepeatedKeyKeepsFirstPositionAndLastValue) {
    const Object object = parse(QByteArray(R"({"a":1,"b":2,"a":3})")).asObject();
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(object, (Object{{"a", 3}, {"b", 2}}));
}

TEST(JsonReader, MalformedTextRaisesFormatError) {
    // Overflow is an error although underflow is not: 1e400 and a 401-digit integer are both
    // refused.
    const QByteArray cases[] = {
        "",
        "   ",
        "[1,2,]",
        R"({"a":1,})",
        R"({"a" 1})",
        R"({a:1})",
        "['a']",
        R"("bad \x escape")",
        R"("\u12G4")",
        R"("unterminated)",
        "[1, 2",
        "{\"a\":1",
        "\"tab\there\"",
        "\"\xC3\x28\"",     // broken UTF-8 sequence
        "\"\xED\xA0\x80\"", // surrogate encoded in UTF-8
        "\xEF\xBB\xBF{}",   // byte-order mark
        "01",
        "-",
        "+1",
        "1.",
        ".5",
        "1e",
        "0x10",
        "1e400",
        "-1" + QByteArray(400, '0'),
        "NaN",
        "Infinity",
        "tru",
        "nul",
        "[1] [2]",
        "{} // comment",
        QByteArray(2000, '['),
    };
    for (const QByteArray& text : cases) {
        EXPECT_THROW(parse(text), FormatError) << text.left(40).toStdString();
    }
}

TEST(JsonReader, ErrorNamesLineAndColumn) {
    try {
        parse(QByteArray("{\n  \"a\": 1,\n  \"b\": [1,]\n}"));
        FAIL() << "no error";
    } catch (const FormatError& error) {
        // Columns count from 1. In the third line, column 8 is the opening bracket, 10 the comma
        // and 11 the closing bracket that stands where a value is needed.
        EXPECT_TRUE(error.message().contains(u"line 3, column 11")) << error.what();
    }
}

TEST(JsonReader, NestingUpToTheLimitIsRead) {
    const QByteArray deep = QByteArray(1024, '[') + QByteArray(1024, ']');
    EXPECT_NO_THROW(parse(deep));
    // The brackets balance, so depth alone is the reason for this refusal.
    EXPECT_THROW(parse(QByteArray(1025, '[') + QByteArray(1025, ']')), FormatError);
}
