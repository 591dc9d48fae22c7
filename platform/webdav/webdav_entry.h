#pragma once

#include "platform/time/date_time.h"

#include <QString>
#include <QtGlobal>
#include <optional>

namespace varnette::webdav {

// One member of a folder as the server lists it.
struct WebDavEntry {
    // Below the client's base address, beginning with "/", decoded ("/backups/a.json").
    QString path;
    QString name;
    bool isDirectory = false;
    qint64 size = 0;
    std::optional<time::DateTime> modifiedAt;

    QString toString() const;
    friend bool operator==(const WebDavEntry&, const WebDavEntry&) = default;
};

} // namespace varnette::webdav
