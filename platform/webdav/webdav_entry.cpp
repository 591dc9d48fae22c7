/*
 * Renders an entry as one line of text, for people to read, with a missing modification time shown
 * as null.
 */
#include "platform/webdav/webdav_entry.h"

namespace varnette::webdav {

QString WebDavEntry::toString() const {
    return QStringLiteral("WebDavEntry(path: %1, name: %2, isDirectory: %3, size: %4, "
                          "modifiedAt: %5)")
        .arg(path, name, isDirectory ? QStringLiteral("true") : QStringLiteral("false"))
        .arg(size)
        .arg(modifiedAt ? modifiedAt->toIso8601() : QStringLiteral("null"));
}

} // namespace varnette::webdav
