/*
 * Builds paths inside a store's folder and writes or deletes files there. The folder and name come
 * in as arguments, so calls share no state here.
 */
#include "platform/cache/store_files.h"

#include "platform/cache/cache_errors.h"
#include "platform/cache/store_file_names.h"

#include <QFile>
#include <QSaveFile>

namespace varnette::cache {

QString storeFilePath(const QString& directory, const QString& fileName) {
    return directory + QLatin1Char('/') + fileName;
}

void writeStoreFile(const QString& directory, const QString& fileName, const QByteArray& bytes) {
    QSaveFile file(storeFilePath(directory, fileName));
    // The checks stop at the first failure, so the rename done by commit happens only after every
    // byte was accepted. A short write throws and leaves an earlier file of that name as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        throw CacheFileError(QStringLiteral("A file of the cache in %1 could not be written: %2")
                                 .arg(directory, file.errorString()));
    }
}

StoredFile writeNewStoreFile(const QString& directory, const QByteArray& bytes,
                             const QString& extension) {
    StoredFile file{newStoreFileName(extension), bytes.size()};
    writeStoreFile(directory, file.fileName, bytes);
    return file;
}

void removeStoreFile(const QString& directory, const QString& fileName) {
    QFile::remove(storeFilePath(directory, fileName));
}

} // namespace varnette::cache
