#pragma once

#include <QByteArray>
#include <QString>

namespace varnette::cache {

// The path of a file of the store in `directory`.
QString storeFilePath(const QString& directory, const QString& fileName);

// Writes the bytes to a temporary file next to the target and renames it into place only when
// everything was written. Throws CacheFileError.
void writeStoreFile(const QString& directory, const QString& fileName, const QByteArray& bytes);

// A file written into a store's folder and not yet in its index.
struct StoredFile {
    QString fileName{};
    qint64 length = 0;
};

// Writes the bytes to a new file of the folder under a generated name (newStoreFileName).
// Touches no index, so any thread may call it. Throws CacheFileError.
StoredFile writeNewStoreFile(const QString& directory, const QByteArray& bytes,
                             const QString& extension);

// Deletes the file; a file already gone is no error, nor is one that can't be deleted (the
// index row goes anyway, and the folder is the user's own cache).
void removeStoreFile(const QString& directory, const QString& fileName);

} // namespace varnette::cache
