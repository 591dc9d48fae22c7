#pragma once

#include <QString>
#include <QStringView>
#include <QUrl>
#include <optional>

namespace varnette::cache {

// A new name for a file of a store: a random UUID and the extension. Nothing of the key goes
// into it: keys carry text from outside.
QString newStoreFileName(const QString& extension);

// The extension lower-cased when it is 1 to 10 ASCII letters and digits; otherwise none.
QString safeExtension(QStringView extension);

// The extension of a downloaded file: the address path's own when it is safe, else the
// preferred one of the Content-Type, else none.
QString downloadExtension(const QUrl& url, const std::optional<QString>& contentType);

} // namespace varnette::cache
