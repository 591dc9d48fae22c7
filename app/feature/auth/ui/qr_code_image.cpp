/*
 * Renders a text as a QR image and packs it as a PNG data address, so QML can show it without a
 * file or an image provider. A failure at any step gives an empty result instead of an exception.
 */
#include "app/feature/auth/ui/qr_code_image.h"

#include <QBuffer>
#include <QByteArray>
#include <QPainter>
#include <QUrl>
#include <memory>
#include <qrencode.h>

namespace varnette::app {

namespace {

constexpr int kQuietZoneModules = 4;

// The symbol is allocated by the C library and has to be released by its own function, not by
// delete.
struct QrCodeFree {
    void operator()(QRcode* code) const { QRcode_free(code); }
};

} // namespace

std::optional<QImage> renderQrCode(const QString& text, int moduleSize) {
    if (text.isEmpty() || moduleSize <= 0) {
        return std::nullopt;
    }
    const QByteArray utf8 = text.toUtf8();
    // Version 0 lets the library pick the smallest symbol that fits. The input is read as a C
    // string, so it would end at an embedded null character.
    const std::unique_ptr<QRcode, QrCodeFree> code(
        QRcode_encodeString8bit(utf8.constData(), 0, QR_ECLEVEL_M));
    if (!code || code->width <= 0) {
        return std::nullopt;
    }
    // The margin counts on both sides: a 21-module symbol becomes 21 + 2 × 4 = 29 modules, which
    // at 8 pixels each gives 232 pixels.
    const int modules = code->width + 2 * kQuietZoneModules;
    QImage image(modules * moduleSize, modules * moduleSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int y = 0; y < code->width; ++y) {
        for (int x = 0; x < code->width; ++x) {
            // The lowest bit of each byte says whether the module is dark.
            if (code->data[y * code->width + x] & 1) {
                painter.fillRect((x + kQuietZoneModules) * moduleSize,
                                 (y + kQuietZoneModules) * moduleSize, moduleSize, moduleSize,
                                 Qt::black);
            }
        }
    }
    // Painting must end before the image is handed over to the return value.
    painter.end();
    return image;
}

QString qrCodeImageSource(const QString& text) {
    const std::optional<QImage> image = renderQrCode(text);
    if (!image) {
        return {};
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image->save(&buffer, "PNG")) {
        return {};
    }
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

QString siteAppBrowserAddress(const QString& url) {
    // Encoding the whole address keeps its own "?" and "&" inside the one `url` parameter; "&"
    // becomes "%26".
    return QStringLiteral("bilibili://browser?url=") +
           QString::fromLatin1(QUrl::toPercentEncoding(url));
}

} // namespace varnette::app
