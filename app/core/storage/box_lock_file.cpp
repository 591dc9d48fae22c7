#include "app/core/storage/box_lock_file.h"

#include "app/core/storage/box_errors.h"
#include "app/core/storage/store_output.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cerrno>
#include <cstring>
#include <sys/file.h>
#include <sys/stat.h>

namespace varnette::app {

namespace {

// A holder deletes its lock file before releasing it, so a lock taken on a file that is no
// longer at the path is worthless; a few attempts cover that race.
constexpr int kAttempts = 5;

bool stillAtPath(int descriptor, const QString& path) {
    struct stat held {};
    struct stat named {};
    return ::fstat(descriptor, &held) == 0 &&
           ::stat(QFile::encodeName(path).constData(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

void warnAboutEarlierMode(const QByteArray& earlier, const QString& boxName) {
    const QJsonDocument document = QJsonDocument::fromJson(earlier);
    if (document.isObject() && document.object().value(QStringLiteral("isolated")).toBool()) {
        printStoreLine(QStringLiteral("Warning: box \"%1\" was last opened in isolated mode and "
                                      "is now opened in shared mode.")
                           .arg(boxName));
    }
}

} // namespace

BoxLockFile::BoxLockFile(const QString& path)
    : m_file(path) {}

std::unique_ptr<BoxLockFile> BoxLockFile::acquire(const QString& path, const QString& boxName) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::unique_ptr<BoxLockFile> lock(new BoxLockFile(path));
        // ReadWrite opens without emptying: the file may be another process's lock.
        if (!lock->m_file.open(QIODevice::ReadWrite)) {
            throw BoxFileError(QStringLiteral("Cannot open the lock file %1: %2")
                                   .arg(path, lock->m_file.errorString()));
        }
        const int descriptor = lock->m_file.handle();
        if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            // Closing our own descriptor leaves the holder's lock alone; a closed file is
            // also never deleted by the destructor.
            lock->m_file.close();
            if (error == EWOULDBLOCK) {
                throw BoxLockedError(
                    QStringLiteral("Box \"%1\" is in use by another process (lock file %2). Is "
                                   "another instance of the program running?")
                        .arg(boxName, path));
            }
            throw BoxFileError(QStringLiteral("Cannot lock %1: %2")
                                   .arg(path, QString::fromLocal8Bit(std::strerror(error))));
        }
        if (!stillAtPath(descriptor, path)) {
            lock->m_file.close();
            continue;
        }
        warnAboutEarlierMode(lock->m_file.readAll(), boxName);
        if (!lock->m_file.resize(0) || !lock->m_file.seek(0) ||
            lock->m_file.write(R"({"isolated":false})") < 0 || !lock->m_file.flush()) {
            throw BoxFileError(QStringLiteral("Cannot write the lock file %1: %2")
                                   .arg(path, lock->m_file.errorString()));
        }
        return lock;
    }
    throw BoxFileError(QStringLiteral("Cannot lock %1: the file keeps being replaced.").arg(path));
}

BoxLockFile::~BoxLockFile() {
    if (m_file.isOpen()) {
        QFile::remove(m_file.fileName());
        m_file.close();
    }
}

} // namespace varnette::app
