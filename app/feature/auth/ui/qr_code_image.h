#pragma once

#include <QImage>
#include <QString>
#include <optional>

namespace varnette::app {

// The QR code of `text` as black modules on white with a four-module quiet zone, each module
// `moduleSize` pixels; none when the text cannot be encoded.
std::optional<QImage> renderQrCode(const QString& text, int moduleSize = 8);

// The same image as a "data:image/png;base64," address that a QML Image shows; "" when none.
QString qrCodeImageSource(const QString& text);

// The address of the site's mobile application that opens `url` in its browser.
QString siteAppBrowserAddress(const QString& url);

} // namespace varnette::app
