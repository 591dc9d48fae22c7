// The address field's text rules.
#include "app/feature/setting/domain/url_text_input.h"
#include "app/feature/setting/logic/backup_file_name.h"

#include <gtest/gtest.h>

namespace varnette::app {
namespace {

TEST(UrlTextInputTest, ParsingSplitsOnlyHttpAndHttpsSchemes) {
    const struct {
        QString value;
        ParsedHttpUrl parsed;
    } cases[] = {
        {"", {"https", ""}},
        {"   ", {"https", ""}},
        {" HTTPS://dav.example.com/remote.php/dav ", {"https", "dav.example.com/remote.php/dav"}},
        {"http://nas.local:5005/dav", {"http", "nas.local:5005/dav"}},
        {"dav.example.com/dav", {"https", "dav.example.com/dav"}},
        {"ftp://files.example.com/x", {"https", "ftp://files.example.com/x"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        EXPECT_EQ(parseHttpUrl(c.value), c.parsed);
    }
}

TEST(UrlTextInputTest, ComposingPutsTheChosenSchemeInFrontOfTheRest) {
    EXPECT_EQ(composeHttpUrl("ftp://host/dav", "https"), "https://host/dav");
    EXPECT_EQ(composeHttpUrl(" http://host/dav ", "https"), "https://host/dav");
    EXPECT_EQ(composeHttpUrl("host/dav", "http"), "http://host/dav");
    EXPECT_EQ(composeHttpUrl("host/dav", "gopher"), "https://host/dav");
    EXPECT_EQ(composeHttpUrl("   ", "http"), "");
}

TEST(UrlTextInputTest, ValidAddressesHaveAnHttpSchemeAHostAndNoCredentials) {
    const struct {
        QString value;
        bool valid;
    } cases[] = {
        {"", true},
        {"https://dav.example.com/dav///", true},
        {"http://127.0.0.1:8080/dav", true},
        {"https://", false},
        {"https:///dav", false},
        {"ftp://host/dav", false},
        {"https://host:port/dav", false},
        {"https://user:pass@host/dav", false},
        {"https://user@host/dav", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        EXPECT_EQ(isValidHttpUrl(c.value), c.valid);
    }
    EXPECT_EQ(normalizeWebAddress("  https://host/a/b///  "), "https://host/a/b");
    EXPECT_EQ(normalizeWebAddress("https://"), "https:");
}

TEST(UrlTextInputTest, BackupNamesArePaddedToOneLength) {
    const auto morning = time::DateTime::parseIso8601(u"2024-03-04T05:06:07.000");
    EXPECT_EQ(buildBackupFileName(*morning), "varnette-backup-20240304-050607.json");
}

} // namespace
} // namespace varnette::app
