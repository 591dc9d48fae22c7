/*
 * Checks the cookie text helpers against literal inputs: parsing a Cookie header into ordered
 * pairs, building it back, merging pairs into it, and collecting pairs from response headers.
 */
#include "app/core/bili/bili_cookies.h"

#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

using namespace varnette::app;

TEST(BiliCookies, ParseBuildAndMerge) {
    struct Case {
        QString text;
        CookieList expected;
    };
    // Parts without "=", without a name or with an empty value are dropped, so a and b remain of
    // five parts. Only the first "=" splits, so t keeps "x=y".
    const Case cases[] = {
        {QStringLiteral("a=1; b = 2 ;c=; =x; d"), {{"a", "1"}, {"b", "2"}}},
        {QStringLiteral("a=1; a=2"), {{"a", "2"}}},
        {QStringLiteral("t=x=y"), {{"t", "x=y"}}},
        {QString(), {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseCookieHeader(c.text), c.expected) << c.text.toStdString();
    }
    EXPECT_EQ(buildCookieHeader(parseCookieHeader(QStringLiteral("a=1; a=2"))),
              QStringLiteral("a=2"));
    EXPECT_EQ(buildCookieHeader({}), QString());
    // b takes its new value in its old place; c goes to the end.
    EXPECT_EQ(mergeCookieHeaders(QStringLiteral("a=1; b=2"), {{"b", "3"}, {"c", "4"}}),
              QStringLiteral("a=1; b=3; c=4"));
}

TEST(BiliCookies, ExtractsSetCookieValuesAndSkipsDeletions) {
    const QList<std::pair<QString, QString>> headers{
        {QStringLiteral("Content-Type"), QStringLiteral("text/html")},
        {QStringLiteral("Set-Cookie"),
         QStringLiteral(
             "SESSDATA=abc%2C123; Path=/; Expires=Wed, 21 Oct 2026 07:28:00 GMT; HttpOnly")},
        {QStringLiteral("set-cookie"), QStringLiteral("bili_jct=; Max-Age=0; Path=/")},
        {QStringLiteral("SET-COOKIE"), QStringLiteral("buvid3=first")},
        {QStringLiteral("set-cookie"), QStringLiteral("buvid3=second")},
    };
    // The empty bili_jct is a deletion, the later buvid3 wins, and "%2C" stays encoded.
    const CookieList expected{{"SESSDATA", "abc%2C123"}, {"buvid3", "second"}};
    EXPECT_EQ(extractCookiesFromHeaders(headers), expected);
}
