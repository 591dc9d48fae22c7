/*
 * Checks the rules that addresses, file paths and headers must meet before they are handed to
 * libmpv, using plain function calls with no player or network. Refused input throws
 * AudioSourceRefusedError; accepted paths and headers are also compared with the form they are
 * turned into. Cookies take a separate way from the other headers: scopedCookieLines binds them to
 * the source's host and port, and cookieHopAddress writes the address so that this binding
 * matches. The last test runs both results through a small model of FFmpeg's cookie matching.
 */
#include "platform/audio/audio_errors.h"
#include "platform/audio/audio_source_checks.h"
#include "tests/support/qt_printers.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace varnette::audio;

TEST(AudioSourceChecks, OnlyHttpAndHttpsAddressesWithAHostPass) {
    const struct {
        QString address;
        bool passes;
    } cases[] = {
        {"http://127.0.0.1:8080/a.m4s?x=1", true},
        {"https://upos-sz.example.com/a.m4s", true},
        {"HTTPS://example.com/a", true},
        {"file:///etc/passwd", false},
        {"ftp://example.com/a", false},
        {"lavf://http://example.com/a", false},
        {"ytdl://abc", false},
        {"http:///path-only", false},
        {"/local/path", false},
        {"", false},
    };
    for (const auto& c : cases) {
        if (c.passes) {
            EXPECT_NO_THROW(checkRemoteAddress(QUrl(c.address))) << c.address.toStdString();
        } else {
            EXPECT_THROW(checkRemoteAddress(QUrl(c.address)), AudioSourceRefusedError)
                << c.address.toStdString();
        }
    }
}

// An absolute path comes back unchanged, while a relative one is joined to the current directory.
TEST(AudioSourceChecks, FilePathsAreMadeAbsoluteAndAddressFormsAreRefused) {
    EXPECT_EQ(checkFilePath("/cache/varnette_audio_cache/a.m4a"),
              "/cache/varnette_audio_cache/a.m4a");
    // libmpv would read "-" as standard input.
    EXPECT_EQ(checkFilePath("-"), QDir::current().absoluteFilePath("-"));
    EXPECT_EQ(checkFilePath("a b.wav"), QDir::current().absoluteFilePath("a b.wav"));

    // "file:a.wav" shows that a scheme is refused without slashes too. The last entry hides a zero
    // character, at which a C string would end early.
    const QString refused[] = {"",
                               "file:///a.wav",
                               "file:a.wav",
                               "av://lavfi:sine",
                               "fd://0",
                               "memory://x",
                               "edl://a",
                               "http://a/b",
                               QStringLiteral("/a%1b").arg(QChar(u'\0'))};
    for (const auto& path : refused) {
        EXPECT_THROW(checkFilePath(path), AudioSourceRefusedError) << path.toStdString();
    }
}

TEST(AudioSourceChecks, HeadersThatWouldBreakTheirLineAreRefused) {
    // Commas, semicolons and equals signs are ordinary parts of a value and have to pass.
    EXPECT_NO_THROW(checkHeaders({{"Cookie", "a=1, b=2; c=3"}, {"Referer", "https://x/"}}));
    // Each character is tried inside a value and inside a name, since both end up on the same
    // header line.
    const QString breaking[] = {"\r", "\n", QString(QChar(u'\0'))};
    for (const auto& part : breaking) {
        EXPECT_THROW(checkHeaders({{"Cookie", "a" + part + "b"}}), AudioSourceRefusedError);
        EXPECT_THROW(checkHeaders({{"Coo" + part + "kie", "a"}}), AudioSourceRefusedError);
    }
}

TEST(AudioSourceChecks, HeaderLinesKeepOrderAndCommasAndLeaveTheCookieToItsHost) {
    // The cookie is left out even when its name is in lower case. "UA, 1" stays a single entry,
    // and the remaining headers keep their order.
    EXPECT_EQ(headerFieldLines({{"User-Agent", "UA, 1"}, {"cookie", "a=1"}, {"Referer", "r"}}),
              (QList<QByteArray>{"User-Agent: UA, 1", "Referer: r"}));
    struct Case {
        const char* address;
        QString cookie;
        QByteArray lines;
    };
    // Each pair gets a line of its own, with the port written out even when it is the scheme's
    // default. In "k=v=w;;  =x; bare" only the first "=" divides name from value, so "k=v=w"
    // stays; the empty piece, the one without a name and the one without "=" are dropped. No
    // cookie gives no lines.
    const Case cases[] = {
        {"https://upos.bilibili.com/a.m4s", "SESSDATA=a%2Cb,c; bili_jct=d",
         "SESSDATA=a%2Cb,c; path=/; domain=upos.bilibili.com:443\n"
         "bili_jct=d; path=/; domain=upos.bilibili.com:443\n"},
        {"https://upos.bilibili.com:8443/a", "k=v", "k=v; path=/; domain=upos.bilibili.com:8443\n"},
        {"http://127.0.0.1:8080/a", "k=v=w;;  =x; bare", "k=v=w; path=/; domain=127.0.0.1:8080\n"},
        {"http://[::1]:81/a", "k=v", "k=v; path=/; domain=[::1]:81\n"},
        {"https://upos.bilibili.com/a.m4s", "", ""},
    };
    for (const Case& c : cases) {
        AudioHeaders headers{{"User-Agent", "UA"}};
        if (!c.cookie.isEmpty()) {
            headers.append({"Cookie", c.cookie});
        }
        EXPECT_EQ(scopedCookieLines(QUrl(c.address), headers), c.lines) << c.address;
    }
}

namespace {

// FFmpeg's own choice for one cookie line, hop by hop: it goes when its domain ends the host as
// the hop's address writes it (port included); Secure is not read.
bool ffmpegSendsCookie(const QByteArray& line, const QUrl& hop) {
    QString host = hop.host(QUrl::FullyEncoded);
    if (hop.port() >= 0) {
        host += QLatin1Char(':') + QString::number(hop.port());
    }
    // Takes all that follows the first "domain=", which works because the line holds one cookie
    // with its domain last; trimming removes the line break.
    const QString domain = QString::fromUtf8(line).section(QStringLiteral("domain="), 1).trimmed();
    // The empty domain is excluded first, because any host ends with an empty string.
    return !domain.isEmpty() && host.endsWith(domain, Qt::CaseInsensitive);
}

} // namespace

TEST(AudioSourceChecks, TheCookieOfAnHttpsStreamNeverGoesOnAPlainHop) {
    const QUrl source("https://upos.bilibili.com/a.m4s");
    const QByteArray lines = scopedCookieLines(source, {{"Cookie", "SESSDATA=s"}});
    // The cookie's domain ends in ":443". An https address without a written port would not match
    // it, so the stream has to be asked for by the address with the port in it.
    const QUrl asked = cookieHopAddress(source);
    struct Hop {
        QUrl address;
        bool carries;
    };
    // A relative redirect keeps host and port, so it matches. The plain http hops give
    // "upos.bilibili.com" and "upos.bilibili.com:80", neither of which ends with
    // "upos.bilibili.com:443".
    const Hop hops[] = {
        {asked, true},
        {asked.resolved(QUrl("/b.m4s")), true},
        {QUrl("http://upos.bilibili.com/b.m4s"), false},
        {QUrl("http://upos.bilibili.com:80/b.m4s"), false},
        {QUrl("https://cn.bilivideo.com/b.m4s"), false},
    };
    EXPECT_EQ(asked, QUrl("https://upos.bilibili.com:443/a.m4s"));
    for (const Hop& hop : hops) {
        EXPECT_EQ(ffmpegSendsCookie(lines, hop.address), hop.carries)
            << hop.address.toString().toStdString();
    }
    // A port that is already written stays as it is.
    EXPECT_EQ(cookieHopAddress(QUrl("http://127.0.0.1:8080/a")), QUrl("http://127.0.0.1:8080/a"));
}
