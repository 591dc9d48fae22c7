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

TEST(AudioSourceChecks, FilePathsAreMadeAbsoluteAndAddressFormsAreRefused) {
    EXPECT_EQ(checkFilePath("/cache/varnette_audio_cache/a.m4a"),
              "/cache/varnette_audio_cache/a.m4a");
    // libmpv would read "-" as standard input.
    EXPECT_EQ(checkFilePath("-"), QDir::current().absoluteFilePath("-"));
    EXPECT_EQ(checkFilePath("a b.wav"), QDir::current().absoluteFilePath("a b.wav"));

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
    EXPECT_NO_THROW(checkHeaders({{"Cookie", "a=1, b=2; c=3"}, {"Referer", "https://x/"}}));
    const QString breaking[] = {"\r", "\n", QString(QChar(u'\0'))};
    for (const auto& part : breaking) {
        EXPECT_THROW(checkHeaders({{"Cookie", "a" + part + "b"}}), AudioSourceRefusedError);
        EXPECT_THROW(checkHeaders({{"Coo" + part + "kie", "a"}}), AudioSourceRefusedError);
    }
}

TEST(AudioSourceChecks, HeaderLinesKeepOrderAndCommas) {
    EXPECT_EQ(headerFieldLines({{"User-Agent", "UA, 1"}, {"Cookie", "a=1,b=2"}}),
              (QList<QByteArray>{"User-Agent: UA, 1", "Cookie: a=1,b=2"}));
}
