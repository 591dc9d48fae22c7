/*
 * Prepares a cache folder and refuses one that is a symlink, no folder or another user's.
 * ensurePrivateDirectory creates what is missing and then inspects the final folder, whether it
 * was just made or there before. The creating helper reports failure by returning a path, which
 * ensurePrivateDirectory turns into a CacheDirectoryError.
 */
#include "platform/cache/private_directory.h"

#include "platform/cache/cache_errors.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace varnette::cache {

namespace {

constexpr auto kOwnerOnly =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

bool isPresent(const QFileInfo& info) {
    // A dangling symlink does not "exist", yet it is there and must be refused, not replaced.
    return info.exists() || info.isSymLink();
}

} // namespace

QString createMissingOwnerOnlyFolders(const QString& path) {
    QStringList missing;
    // Climbing with prepend leaves parents first, the order mkdir needs: when /a exists, /a/b/c
    // yields /a/b, then /a/b/c.
    for (QFileInfo info(path); !isPresent(info); info.setFile(info.path())) {
        missing.prepend(info.absoluteFilePath());
        // At the root, or at "." for a relative path, path() climbs no further and the loop would
        // not end.
        if (info.isRoot() || info.path() == info.filePath()) {
            break;
        }
    }
    for (const auto& folder : missing) {
        // A failed mkdir is accepted when the folder is there by now, for instance because another
        // process made it in between.
        if (!QDir().mkdir(folder, kOwnerOnly) && !QFileInfo(folder).isDir()) {
            return folder;
        }
    }
    return {};
}

void ensurePrivateDirectory(const QString& path) {
    if (path.isEmpty()) {
        throw CacheDirectoryError(QStringLiteral("No cache folder was given."));
    }
    const QString failed = createMissingOwnerOnlyFolders(path);
    if (!failed.isEmpty()) {
        throw CacheDirectoryError(
            QStringLiteral("The cache folder %1 could not be created.").arg(failed));
    }
    const QFileInfo info(path);
    // Tested before isDir(), which follows links and would accept a symlink to a folder.
    if (info.isSymLink()) {
        throw CacheDirectoryError(
            QStringLiteral("The cache folder %1 is a symbolic link; it is not used.").arg(path));
    }
    if (!info.isDir()) {
        throw CacheDirectoryError(
            QStringLiteral("The cache folder %1 is not a folder; it is not used.").arg(path));
    }
#ifdef Q_OS_UNIX
    if (info.ownerId() != ::geteuid()) {
        throw CacheDirectoryError(
            QStringLiteral("The cache folder %1 belongs to another user; it is not used.")
                .arg(path));
    }
#endif
}

} // namespace varnette::cache
