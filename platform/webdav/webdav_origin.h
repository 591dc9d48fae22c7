#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace varnette::webdav {

// Scheme, host and port alike (the port by its scheme's default when none is written).
bool sameOrigin(const QUrl& left, const QUrl& right);

// The decoded path of `target` below the base address's path ("/a/b.json"), when `target`
// has the base's origin and lies inside `folder` (a path below the base, "/backups") without
// being the folder itself; none otherwise. A path with "." or ".." segments, an empty segment
// or an encoded "/" in a name never qualifies, so a listing cannot point elsewhere.
std::optional<QString> pathInsideFolder(const QUrl& base, const QString& folder,
                                        const QUrl& target);

// Whether a path below the base is a plain one: "/" and non-empty segments, none of them "."
// or "..".
bool isPlainRelativePath(const QString& path);

} // namespace varnette::webdav
