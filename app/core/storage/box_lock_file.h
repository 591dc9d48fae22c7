#pragma once

#include <QFile>
#include <QString>
#include <memory>

namespace varnette::app {

// The exclusive lock that keeps a second process out of an open box. It is a flock(2) lock:
// it belongs to the open file, so it also keeps out a second store in the same process, and
// the kernel drops it when the holder dies. (A POSIX fcntl lock belongs to the process and
// vanishes when any descriptor of the file in the process closes.)
class BoxLockFile {
public:
    // Takes the lock without waiting, then writes {"isolated":false} into the file. When
    // another process holds it, fails with BoxLockedError having changed no file.
    static std::unique_ptr<BoxLockFile> acquire(const QString& path, const QString& boxName);

    // Deletes the lock file while still holding the lock, then releases it, so nobody can
    // lock a file that is about to vanish.
    ~BoxLockFile();

    BoxLockFile(const BoxLockFile&) = delete;
    BoxLockFile& operator=(const BoxLockFile&) = delete;

private:
    explicit BoxLockFile(const QString& path);

    QFile m_file;
};

} // namespace varnette::app
