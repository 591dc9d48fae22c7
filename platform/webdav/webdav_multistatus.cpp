/*
 * Turns the XML body of a PROPFIND answer into the entries below one folder. parseMultistatus
 * walks the response elements, readResponse gathers one of them, and readPropstat merges in the
 * properties of each propstat. An address outside the folder goes to the refused list and does not
 * fail the listing. The functions share one QXmlStreamReader, and each must read its element to
 * the end, or the caller's loop would take up inside it.
 */
#include "platform/webdav/webdav_multistatus.h"

#include "platform/webdav/webdav_error.h"
#include "platform/webdav/webdav_origin.h"

#include <QDateTime>
#include <QXmlStreamReader>

namespace varnette::webdav {

namespace {

constexpr auto kDavNamespace = "DAV:";

struct MultistatusResponse {
    QString href;
    bool isCollection = false;
    // Stays false when no propstat succeeded; parseMultistatus then skips the response.
    bool hasOkProps = false;
    qint64 size = 0;
    QString lastModified;
};

QUrl folderAddress(const QUrl& base, const QString& folder) {
    QUrl url = base;
    QString path = base.path(QUrl::FullyDecoded);
    while (path.endsWith(QLatin1Char('/'))) {
        path.chop(1);
    }
    // The closing slash matters when a relative href is resolved: "a.json" against "/dav/x/" gives
    // "/dav/x/a.json", but against "/dav/x" it would give "/dav/a.json".
    url.setPath(path + folder + QLatin1Char('/'), QUrl::DecodedMode);
    return url;
}

std::optional<time::DateTime> httpDate(const QString& text) {
    // HTTP dates end in "GMT", which Qt's RFC 2822 reader does not take.
    QString date = text.trimmed();
    if (date.endsWith(QLatin1String(" GMT"))) {
        date.chop(4);
        date += QStringLiteral(" +0000");
    }
    const QDateTime parsed = QDateTime::fromString(date, Qt::RFC2822Date);
    // An empty or unreadable date leaves the entry without a time; the entry itself is kept.
    if (!parsed.isValid()) {
        return std::nullopt;
    }
    return time::DateTime::fromMillisecondsSinceEpoch(parsed.toMSecsSinceEpoch(), true);
}

// One <propstat>: its props count only with a 2xx status.
void readPropstat(QXmlStreamReader& xml, MultistatusResponse& response) {
    // Kept in locals until the end, since the status usually follows the properties it applies to.
    // A propstat without a status counts as successful.
    bool isCollection = false;
    qint64 size = 0;
    QString lastModified;
    bool ok = true;
    while (xml.readNextStartElement()) {
        if (xml.namespaceUri() != QLatin1String(kDavNamespace)) {
            xml.skipCurrentElement();
        } else if (xml.name() == QLatin1String("status")) {
            const QString status = xml.readElementText().simplified();
            const QStringList parts = status.split(QLatin1Char(' '));
            // "HTTP/1.1 200 OK" splits into three parts, and the second must begin with 2.
            ok = parts.size() >= 2 && parts[1].startsWith(QLatin1Char('2'));
        } else if (xml.name() == QLatin1String("prop")) {
            while (xml.readNextStartElement()) {
                if (xml.namespaceUri() != QLatin1String(kDavNamespace)) {
                    xml.skipCurrentElement();
                } else if (xml.name() == QLatin1String("resourcetype")) {
                    // A folder has a collection element in here; a plain file's resourcetype is
                    // empty.
                    while (xml.readNextStartElement()) {
                        if (xml.namespaceUri() == QLatin1String(kDavNamespace) &&
                            xml.name() == QLatin1String("collection")) {
                            isCollection = true;
                        }
                        xml.skipCurrentElement();
                    }
                } else if (xml.name() == QLatin1String("getcontentlength")) {
                    // Text that is not a number gives 0, which the merge below ignores.
                    size = xml.readElementText().trimmed().toLongLong();
                } else if (xml.name() == QLatin1String("getlastmodified")) {
                    lastModified = xml.readElementText();
                } else {
                    xml.skipCurrentElement();
                }
            }
        } else {
            xml.skipCurrentElement();
        }
    }
    if (ok) {
        response.hasOkProps = true;
        // Several successful propstats add up: a later one that lacks a property does not wipe out
        // what an earlier one gave.
        response.isCollection = response.isCollection || isCollection;
        response.size = size > 0 ? size : response.size;
        if (!lastModified.isEmpty()) {
            response.lastModified = lastModified;
        }
    }
}

MultistatusResponse readResponse(QXmlStreamReader& xml) {
    MultistatusResponse response;
    while (xml.readNextStartElement()) {
        if (xml.namespaceUri() != QLatin1String(kDavNamespace)) {
            xml.skipCurrentElement();
        } else if (xml.name() == QLatin1String("href")) {
            response.href = xml.readElementText().trimmed();
        } else if (xml.name() == QLatin1String("propstat")) {
            readPropstat(xml, response);
        } else {
            xml.skipCurrentElement();
        }
    }
    return response;
}

} // namespace

WebDavListing parseMultistatus(const QByteArray& body, const QUrl& base, const QString& folder) {
    QXmlStreamReader xml(body);
    // An empty body or an HTML page ends here, before any entry is read.
    if (!xml.readNextStartElement() || xml.namespaceUri() != QLatin1String(kDavNamespace) ||
        xml.name() != QLatin1String("multistatus")) {
        throw WebDavError(
            QStringLiteral("The server's folder listing is not a WebDAV multistatus."));
    }
    const QUrl folderUrl = folderAddress(base, folder);
    const QString folderPath = folderUrl.path(QUrl::FullyDecoded);
    WebDavListing listing;
    while (xml.readNextStartElement()) {
        if (xml.namespaceUri() != QLatin1String(kDavNamespace) ||
            xml.name() != QLatin1String("response")) {
            xml.skipCurrentElement();
            continue;
        }
        const MultistatusResponse response = readResponse(xml);
        if (response.href.isEmpty() || !response.hasOkProps) {
            continue;
        }
        // Servers write an href as a full address, an absolute path or a relative one; resolving
        // brings all three to one form.
        const QUrl target =
            folderUrl.resolved(QUrl::fromEncoded(response.href.toUtf8(), QUrl::StrictMode));
        QString targetPath = target.path(QUrl::FullyDecoded);
        // A depth 1 answer lists the folder as well as its members. Decoded paths are compared,
        // with or without the closing slash, so differences in percent-encoding do not make the
        // folder its own member.
        if (sameOrigin(base, target) &&
            (targetPath == folderPath || targetPath + QLatin1Char('/') == folderPath)) {
            continue; // the folder itself
        }
        const auto path = pathInsideFolder(base, folder, target);
        if (!path) {
            listing.refused.append(response.href);
            continue;
        }
        WebDavEntry entry;
        entry.path = *path;
        // The last segment, "a.json" for "/backups/a.json".
        entry.name = path->section(QLatin1Char('/'), -1);
        entry.isDirectory = response.isCollection;
        entry.size = response.size;
        entry.modifiedAt = httpDate(response.lastModified);
        listing.entries.append(entry);
    }
    // readNextStartElement returns false both at the end and on an error, so a body that was cut
    // off would otherwise pass for a shorter listing.
    if (xml.hasError()) {
        throw WebDavError(QStringLiteral("The server's folder listing is malformed XML: %1")
                              .arg(xml.errorString()));
    }
    return listing;
}

} // namespace varnette::webdav
