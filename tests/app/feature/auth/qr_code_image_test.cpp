/*
 * Renders an address as a QR code and reads it back with the external zbarimg program, once from
 * the image itself and once from the PNG carried in the data URL. An empty address has to give
 * neither an image nor a source. The decoding test needs zbarimg on the PATH: without it the
 * helper returns an empty text and the comparison fails.
 */
#include "app/feature/auth/ui/qr_code_image.h"

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace varnette::app;

namespace {

// What zbarimg reads from the image, or an empty text.
QString decoded(const QImage& image) {
    // The directory and the PNG in it are deleted when this object leaves scope, so it has to
    // outlive the zbarimg run.
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("qr.png"));
    if (!image.save(path)) {
        return {};
    }
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"),
               {QStringLiteral("--quiet"), QStringLiteral("--raw"), path});
    // A program that could not be started ends here too, since waitForFinished then returns false.
    if (!zbar.waitForFinished(10000) || zbar.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

} // namespace

TEST(QrCodeImageTest, TheRenderedImageDecodesToTheAddress) {
    const QString address = QStringLiteral(
        "https://account.bilibili.com/h5/account-h5/auth/scan-web?navhide=1&qrcode_key=8f2c&from=");
    const std::optional<QImage> image = renderQrCode(address);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), image->height());
    EXPECT_EQ(decoded(*image), address);

    const QString source = qrCodeImageSource(address);
    ASSERT_TRUE(source.startsWith(QLatin1String("data:image/png;base64,")));
    QImage fromSource;
    ASSERT_TRUE(fromSource.loadFromData(
        QByteArray::fromBase64(source.mid(source.indexOf(QLatin1Char(',')) + 1).toLatin1()),
        "PNG"));
    EXPECT_EQ(decoded(fromSource), address);

    EXPECT_FALSE(renderQrCode(QString()));
    EXPECT_TRUE(qrCodeImageSource(QString()).isEmpty());
}

TEST(QrCodeImageTest, TheSiteAppAddressCarriesTheCodeAddressAsOneComponent) {
    // Encoding & and = keeps them inside the url value; 二 becomes its three UTF-8 bytes, E4 BA 8C.
    EXPECT_EQ(
        siteAppBrowserAddress(QStringLiteral("https://a.b/c?x=1&y=二")),
        QStringLiteral("bilibili://browser?url=https%3A%2F%2Fa.b%2Fc%3Fx%3D1%26y%3D%E4%BA%8C"));
}
