/*
 * Runs tables of cases through the decisions made around a download: whether an address may be
 * fetched, whether the received body is complete, and which extension the stored file gets.
 * Responses are built by hand, so neither network nor disk is involved. The first two report a
 * refusal by throwing CacheDownloadError, while the extension falls back to an empty string.
 */
#include "platform/cache/cache_errors.h"
#include "platform/cache/download_check.h"
#include "platform/cache/store_file_names.h"
#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>
#include <optional>

namespace varnette::cache {
namespace {

// Status and address are fixed; only the headers and the body size vary between cases.
http::HttpResponse responseWith(http::HttpHeaders headers, qsizetype bodySize) {
    http::HttpResponse response;
    response.status = 200;
    response.headers = std::move(headers);
    response.body = QByteArray(bodySize, 'x');
    response.url = QUrl(QStringLiteral("https://cdn.example/file"));
    return response;
}

TEST(DownloadCheckTest, BodyMustHaveTheDeclaredLength) {
    struct Case {
        const char* name;
        http::HttpHeaders headers;
        qsizetype bodySize;
        bool accepted;
    };
    // Content-Length counts the bytes as sent. Under gzip, 10 declared bytes may unpack to 50, so
    // the lengths are not compared; identity means no encoding, and 50 against 10 fails. A header
    // that is no valid length is refused, even "-1" with an empty body.
    const Case cases[] = {
        {"no Content-Length", {}, 10, true},
        {"matching", {{"Content-Length", "10"}}, 10, true},
        {"shorter", {{"Content-Length", "10"}}, 9, false},
        {"longer", {{"Content-Length", "10"}}, 11, false},
        {"not a number", {{"Content-Length", "ten"}}, 10, false},
        {"negative", {{"Content-Length", "-1"}}, 0, false},
        {"decoded body", {{"Content-Length", "10"}, {"Content-Encoding", "gzip"}}, 50, true},
        {"identity encoding",
         {{"Content-Length", "10"}, {"Content-Encoding", "identity"}},
         50,
         false},
    };
    for (const auto& c : cases) {
        const auto response = responseWith(c.headers, c.bodySize);
        if (c.accepted) {
            EXPECT_NO_THROW(checkCompleteBody(response)) << c.name;
        } else {
            EXPECT_THROW(checkCompleteBody(response), CacheDownloadError) << c.name;
        }
    }
}

TEST(DownloadCheckTest, OnlyAbsoluteHttpAndHttpsAddressesPass) {
    const std::pair<const char*, bool> cases[] = {
        {"http://127.0.0.1:8080/a.jpg", true},
        {"HTTPS://i0.hdslb.com/bfs/a.jpg?x=1", true},
        {"ftp://host/file", false},
        {"file:///etc/passwd", false},
        {"data:image/png;base64,AAAA", false},
        {"//host/no-scheme", false},
        {"http:///no-host", false},
        {"", false},
    };
    for (const auto& [address, accepted] : cases) {
        if (accepted) {
            EXPECT_NO_THROW(checkedDownloadUrl(QString::fromUtf8(address))) << address;
        } else {
            EXPECT_THROW(checkedDownloadUrl(QString::fromUtf8(address)), CacheDownloadError)
                << address;
        }
    }
}

TEST(DownloadCheckTest, ExtensionComesFromThePathOrTheContentType) {
    // Stands for a response that names no content type.
    const std::optional<QString> none;
    struct Case {
        const char* url;
        std::optional<QString> contentType;
        const char* extension;
    };
    // A usable suffix in the path wins over the content type, so .m4s stays although the type is
    // video/mp4. The query is ignored, A.JPG is lower-cased, and parameters after the type, such
    // as charset, do not matter. A suffix of 19 letters or one with an encoded space is dropped,
    // and with no type to fall back on the result is empty.
    const Case cases[] = {
        {"https://h/covers/A.JPG", none, "jpg"},
        {"https://h/audio/123-1-30280.m4s?deadline=1&sign=x", QStringLiteral("video/mp4"), "m4s"},
        {"https://h/blob", QStringLiteral("image/png"), "png"},
        {"https://h/blob", QStringLiteral("image/jpeg; charset=binary"), "jpg"},
        {"https://h/name.averyverylongsuffix", none, ""},
        {"https://h/name.j%20pg", none, ""},
        {"https://h/blob", QStringLiteral("no/such-type"), ""},
        {"https://h/blob", none, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(downloadExtension(QUrl(QString::fromUtf8(c.url)), c.contentType),
                  QString::fromUtf8(c.extension))
            << c.url;
    }
}

} // namespace
} // namespace varnette::cache
