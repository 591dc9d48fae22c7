// Folder listings: what a listing may name, and what is refused.
#include "platform/webdav/webdav_error.h"
#include "platform/webdav/webdav_multistatus.h"

#include <gtest/gtest.h>

namespace varnette::webdav {
namespace {

// Builds a listing body with one response for each pair of href and folder flag. Hrefs go in as
// they are, without XML escaping, so they must not hold characters such as & or <. The size and
// date are the same for all members, which lets the tests compare with fixed values.
QByteArray multistatusOf(const QList<QPair<QString, bool>>& hrefs) {
    QByteArray xml = "<?xml version=\"1.0\"?><d:multistatus xmlns:d=\"DAV:\">";
    for (const auto& [href, folder] : hrefs) {
        xml += "<d:response><d:href>" + href.toUtf8() + "</d:href><d:propstat><d:prop>";
        // The collection element marks a folder; an empty resourcetype marks a file.
        xml += folder ? "<d:resourcetype><d:collection/></d:resourcetype>" : "<d:resourcetype/>";
        xml += "<d:getcontentlength>12</d:getcontentlength>"
               "<d:getlastmodified>Wed, 16 Dec 2026 20:25:00 GMT</d:getlastmodified>"
               "</d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>";
    }
    return xml + "</d:multistatus>";
}

TEST(WebDavMultistatusTest, KeepsDirectMembersOfTheFolderAtTheBaseOrigin) {
    const QUrl base(QStringLiteral("http://127.0.0.1:8080/dav"));
    // Five hrefs give four entries, because the first is the listed folder itself. The others are
    // an encoded path, an absolute address at the base origin, a name relative to the folder, and
    // a subfolder with a trailing slash.
    const WebDavListing listing =
        parseMultistatus(multistatusOf({{"/dav/backups/", true},
                                        {"/dav/backups/a%20b.json", false},
                                        {"http://127.0.0.1:8080/dav/backups/c.json", false},
                                        {"d.json", false},
                                        {"/dav/backups/inner.json/", true}}),
                         base, QStringLiteral("/backups"));
    ASSERT_EQ(listing.entries.size(), 4);
    // The base path /dav is taken off and %20 is decoded, so entry paths start at the base rather
    // than at the server root.
    EXPECT_EQ(listing.entries[0].path, "/backups/a b.json");
    EXPECT_EQ(listing.entries[0].name, "a b.json");
    EXPECT_EQ(listing.entries[0].size, 12);
    ASSERT_TRUE(listing.entries[0].modifiedAt);
    EXPECT_EQ(listing.entries[0].modifiedAt->toIso8601(), "2026-12-16T20:25:00.000Z");
    EXPECT_EQ(listing.entries[1].path, "/backups/c.json");
    EXPECT_EQ(listing.entries[2].path, "/backups/d.json");
    EXPECT_TRUE(listing.entries[3].isDirectory);
    // The folder's own href is left out without being reported as refused.
    EXPECT_TRUE(listing.refused.isEmpty());
}

TEST(WebDavMultistatusTest, RefusesHrefsToAnotherOriginOrOutsideTheFolder) {
    const QUrl base(QStringLiteral("https://dav.example.com/remote"));
    // The unmarked ones carry user info, climb out by plain or encoded dot segments, hide an
    // encoded slash in a name, lie one level too deep, or lie outside the base path.
    const QStringList hostile{
        "https://evil.example.net/remote/backups/a.json",     // another host
        "http://dav.example.com/remote/backups/a.json",       // another scheme
        "https://dav.example.com:8443/remote/backups/a.json", // another port
        "https://user@dav.example.com/remote/backups/a.json",
        "../secret.json",
        "/remote/backups/../../etc/passwd",
        "/remote/backups/%2e%2e/x.json",
        "/remote/backups/a%2Fb.json",
        "/remote/backups/deeper/a.json",
        "/elsewhere/a.json",
    };
    QList<QPair<QString, bool>> hrefs;
    for (const QString& href : hostile) {
        hrefs.append({href, false});
    }
    const WebDavListing listing =
        parseMultistatus(multistatusOf(hrefs), base, QStringLiteral("/backups"));
    EXPECT_TRUE(listing.entries.isEmpty()) << listing.entries.value(0).toString().toStdString();
    // Refused hrefs have to be reported one for one; dropping them silently would also leave the
    // entries empty but would fail here.
    EXPECT_EQ(listing.refused.size(), hostile.size());
}

TEST(WebDavMultistatusTest, ABodyThatIsNoMultistatusIsAnError) {
    // Well-formed XML with another root and plain text both throw, so neither can pass for an
    // empty folder.
    EXPECT_THROW(parseMultistatus("<html/>", QUrl("http://h/"), "/b"), WebDavError);
    EXPECT_THROW(parseMultistatus("not xml", QUrl("http://h/"), "/b"), WebDavError);
}

} // namespace
} // namespace varnette::webdav
