#pragma once

#include "platform/webdav/webdav_entry.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

namespace varnette::webdav {

struct WebDavListing {
    // The members inside the folder, in the server's order (the folder itself left out).
    QList<WebDavEntry> entries;
    // Hrefs that named something outside the folder or another origin, skipped.
    QStringList refused;
};

// Reads a PROPFIND multistatus answer for `folder` (a path below `base`). Each href is
// resolved against the folder's address and kept only when it lies inside the folder at the
// base's origin. Throws WebDavError when the body is no multistatus XML.
WebDavListing parseMultistatus(const QByteArray& xml, const QUrl& base, const QString& folder);

} // namespace varnette::webdav
