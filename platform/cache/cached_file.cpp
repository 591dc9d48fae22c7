/*
 * Renders a cached object's fields as text.
 */
#include "platform/cache/cached_file.h"

namespace varnette::cache {

QString CachedFile::toString() const {
    // One call fills all placeholders together, so a %2 inside the key stays as written.
    return QStringLiteral("CachedFile(key: %1, path: %2, length: %3, validTill: %4, lastUsed: %5)")
        .arg(key, path, length ? QString::number(*length) : QStringLiteral("none"),
             validTill.toString(Qt::ISODateWithMs), lastUsed.toString(Qt::ISODateWithMs));
}

} // namespace varnette::cache
