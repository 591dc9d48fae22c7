#pragma once

#include <QString>

namespace varnette::cache {

// Makes sure `path` is a folder that is this user's own: a missing folder is created with mode
// 0700 (and so is every missing folder above it); an existing one must be a real folder, not a
// symlink, owned by this user. Throws CacheDirectoryError.
void ensurePrivateDirectory(const QString& path);

// Creates `path` and every missing folder above it with mode 0700; folders already there stay
// as they are. Answers the first folder that could not be created, or an empty text.
QString createMissingOwnerOnlyFolders(const QString& path);

} // namespace varnette::cache
