/*
 * Checks that normalizeHttpUrl puts https in front of an address without a scheme and leaves empty
 * text and full addresses alone.
 */
#include "app/common/url_utils.h"

#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

using varnette::app::normalizeHttpUrl;

TEST(NormalizeHttpUrl, AddsTheMissingSchemeOnly) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"http://i0.hdslb.com/a.jpg", "http://i0.hdslb.com/a.jpg"},
        {"https://i0.hdslb.com/a.jpg", "https://i0.hdslb.com/a.jpg"},
        {"//i0.hdslb.com/a.jpg", "https://i0.hdslb.com/a.jpg"},
        {"i0.hdslb.com/a.jpg", "https://i0.hdslb.com/a.jpg"},
        {"HTTPS://i0.hdslb.com/a.jpg", "https://HTTPS://i0.hdslb.com/a.jpg"},
        {" //i0.hdslb.com/a.jpg", "https:// //i0.hdslb.com/a.jpg"},
    };
    // Prefixes are compared as written, at the very start: two leading slashes gain only the
    // scheme and its colon, while upper case or a leading space gains the whole prefix.
    for (const auto& c : cases) {
        EXPECT_EQ(normalizeHttpUrl(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
    }
}
