/*
 * Decides which addresses a WebDAV server names may count as members of a folder. pathInsideFolder
 * first demands the base's origin, then cuts the base path off the decoded target, and last
 * requires that a single plain segment follows the folder, so deeper descendants are refused as
 * well as strangers. The functions hold no state and report a refusal by an empty or false result.
 */
#include "platform/webdav/webdav_origin.h"

#include <QStringList>

namespace varnette::webdav {

namespace {

int webDavDefaultPort(const QUrl& url) {
    return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80;
}

// A bare "/" becomes empty, so a base at the root gives the prefix "/" and not "//".
QString withoutTrailingSlashes(QString path) {
    while (path.endsWith(QLatin1Char('/'))) {
        path.chop(1);
    }
    return path;
}

} // namespace

bool sameOrigin(const QUrl& left, const QUrl& right) {
    return left.scheme().compare(right.scheme(), Qt::CaseInsensitive) == 0 &&
           left.host().compare(right.host(), Qt::CaseInsensitive) == 0 &&
           left.port(webDavDefaultPort(left)) == right.port(webDavDefaultPort(right));
}

bool isPlainRelativePath(const QString& path) {
    if (!path.startsWith(QLatin1Char('/'))) {
        return false;
    }
    // A path of "/" alone splits into one empty segment and "/a/" into "a" and an empty one, so
    // both fail.
    const QStringList segments = path.mid(1).split(QLatin1Char('/'));
    for (const QString& segment : segments) {
        if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String("..")) {
            return false;
        }
    }
    return true;
}

std::optional<QString> pathInsideFolder(const QUrl& base, const QString& folder,
                                        const QUrl& target) {
    if (!target.isValid() || !sameOrigin(base, target) || !target.userInfo().isEmpty()) {
        return std::nullopt;
    }
    // The encoded path: an encoded "/" in a name must not turn into a separator.
    const QString encoded = target.path(QUrl::FullyEncoded);
    if (encoded.contains(QLatin1String("%2F"), Qt::CaseInsensitive)) {
        return std::nullopt;
    }
    const QString basePath = withoutTrailingSlashes(base.path(QUrl::FullyDecoded));
    QString path = withoutTrailingSlashes(target.path(QUrl::FullyDecoded));
    // The added slash stops a base of "/dav" from matching "/davx/a".
    if (!path.startsWith(basePath + QLatin1Char('/'))) {
        return std::nullopt;
    }
    // The cut keeps the leading slash: with base path "/dav", "/dav/backups/b.json" becomes
    // "/backups/b.json".
    path = path.mid(basePath.size());
    const QString inside = withoutTrailingSlashes(folder) + QLatin1Char('/');
    if (!isPlainRelativePath(path) || !path.startsWith(inside) || path.size() == inside.size() ||
        path.indexOf(QLatin1Char('/'), inside.size()) >= 0) {
        return std::nullopt;
    }
    return path;
}

} // namespace varnette::webdav
