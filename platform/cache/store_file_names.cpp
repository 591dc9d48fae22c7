/*
 * Forms file names for a store from a random part and a vetted extension. Whether an extension
 * comes from a caller, an address or a MIME type, it passes safeExtension, so a separator or dot
 * in it cannot reach the file name.
 */
#include "platform/cache/store_file_names.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QUuid>

namespace varnette::cache {

namespace {

constexpr qsizetype kMaxExtensionLength = 10;

bool isAsciiLetterOrDigit(QChar c) {
    // Written as ranges because QChar's own letter test also accepts letters outside ASCII.
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

} // namespace

QString newStoreFileName(const QString& extension) {
    const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString suffix = safeExtension(extension);
    return suffix.isEmpty() ? name : name + QLatin1Char('.') + suffix;
}

QString safeExtension(QStringView extension) {
    if (extension.isEmpty() || extension.size() > kMaxExtensionLength) {
        return {};
    }
    for (const QChar c : extension) {
        // One bad character drops the whole extension: "jp-g" gives none, not "jpg".
        if (!isAsciiLetterOrDigit(c)) {
            return {};
        }
    }
    return extension.toString().toLower();
}

QString downloadExtension(const QUrl& url, const std::optional<QString>& contentType) {
    // Only the path counts, not the query: /a/photo.JPG?f=x.png gives "jpg".
    const QString fromPath = safeExtension(QFileInfo(url.path()).suffix());
    if (!fromPath.isEmpty()) {
        return fromPath;
    }
    if (!contentType) {
        return {};
    }
    // Parameters are cut off before the lookup: "image/png; q=1" is looked up as "image/png".
    const QString mimeName = contentType->section(QLatin1Char(';'), 0, 0).trimmed();
    const QMimeType mime = QMimeDatabase().mimeTypeForName(mimeName);
    return mime.isValid() ? safeExtension(mime.preferredSuffix()) : QString();
}

} // namespace varnette::cache
