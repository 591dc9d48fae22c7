/*
 * Checks header name matching, merging and log masking. One test drives the header container
 * through merge, replace and remove with names in mixed case. The other passes one set of headers
 * through the log formatter and through the text forms of a response, a request and the headers
 * themselves, looking for leaked values.
 */
#include "platform/http/header_log_format.h"
#include "platform/http/http_headers.h"
#include "platform/http/http_response.h"
#include "platform/http/request_options.h"

#include <gtest/gtest.h>

using namespace varnette::http;

TEST(HttpHeaders, LaterNamesReplaceEarlierOnesWhateverTheirCase) {
    const HttpHeaders base{
        {"User-Agent", "base-agent"}, {"Accept", "*/*"}, {"X-Repeated", "1"}, {"x-repeated", "2"}};
    const HttpHeaders later{{"user-agent", "mine"}, {"X-REPEATED", "3"}, {"Origin", "o"}};

    // The single later X-REPEATED removes both base entries, "1" and "2", and the surviving names
    // take the later spelling.
    const auto merged = base.mergedWith(later);

    const HttpHeaders expected{
        {"user-agent", "mine"}, {"Accept", "*/*"}, {"X-REPEATED", "3"}, {"Origin", "o"}};
    EXPECT_EQ(merged, expected);
    EXPECT_EQ(merged.value(u"USER-AGENT"), QString("mine"));
    // Setting a header replaces what was there, so one value is left rather than two.
    EXPECT_EQ(base.with("accept", "json").values(u"Accept"), QStringList{"json"});
    EXPECT_FALSE(base.without(u"x-REPEATED").contains(u"X-Repeated"));
}

TEST(HeaderLogFormat, MasksCredentialValuesInAnyLetterCase) {
    const HttpHeaders headers{{"Cookie", "SESSDATA=secret1"},
                              {"cookie", "bili_jct=secret2"},
                              {"SET-COOKIE", "a=secret3; Expires=Wed, 21 Oct 2026 07:28:00 GMT"},
                              {"set-Cookie", "b=secret4"},
                              {"Authorization", "Basic c2VjcmV0NQ=="},
                              {"Accept", "application/json"}};

    const auto text = formatHeadersForLog(headers);

    for (const auto* secret : {"secret1", "secret2", "secret3", "secret4", "c2VjcmV0NQ"}) {
        EXPECT_FALSE(text.contains(QString(secret))) << secret;
    }
    EXPECT_TRUE(text.contains("SET-COOKIE: <masked>")) << text.toStdString();
    EXPECT_TRUE(text.contains("Accept: application/json"));

    // The text forms of records go into logs as well.
    HttpResponse response;
    response.headers = headers;
    RequestOptions request;
    request.headers = headers;
    for (const auto& form : {response.toString(), request.toString(), headers.toString()}) {
        // "secret" begins all four cookie values, so one search covers them.
        EXPECT_FALSE(form.contains("secret")) << form.toStdString();
    }
}
