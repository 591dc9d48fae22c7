/*
 * Checks the text form of a stream's details, which has to hide cookie values while leaving the
 * other headers, the duration and the quality options readable.
 */
#include "app/feature/player/domain/audio_stream_info.h"

#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

using namespace varnette::app;

TEST(AudioStreamInfo, TextFormMasksTheCookieHeaderWhateverItsCase) {
    AudioStreamInfo stream;
    stream.url = QStringLiteral("https://upos.example/a.m4s");
    // The two cookie headers differ in case and share one marker word, so a single search of the
    // text catches a leak from either. Referer must still print in full.
    stream.headers = {{QStringLiteral("Referer"), QStringLiteral("https://www.bilibili.com")},
                      {QStringLiteral("Cookie"), QStringLiteral("SESSDATA=SECRET")},
                      {QStringLiteral("cookie"), QStringLiteral("bili_jct=SECRET")}};
    // 185 seconds are 3 minutes and 5 seconds, printed as 0:03:05 with six digits of fraction.
    stream.duration = std::chrono::seconds(185);
    // The second option has no id and must print null for it, not 0.
    stream.qualityOptions = {{30280, QStringLiteral("192K"), true},
                             {std::nullopt, QStringLiteral("0 kbps"), false}};
    const QString text = stream.toString();
    EXPECT_FALSE(text.contains(QStringLiteral("SECRET"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Referer: https://www.bilibili.com")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("duration: 0:03:05.000000"))) << text.toStdString();
    EXPECT_TRUE(text.contains(
        QStringLiteral("AudioQualityOption(id: null, label: 0 kbps, selected: false)")))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("qualityId: null, qualityLabel: null)")))
        << text.toStdString();
}
