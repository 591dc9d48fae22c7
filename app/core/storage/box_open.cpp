// Opening a box: lock, choose the file, read its frames, recover a damaged tail.
#include "app/core/storage/box.h"

#include "app/core/storage/box_errors.h"
#include "app/core/storage/box_frame.h"
#include "app/core/storage/box_lock_file.h"
#include "app/core/storage/store_output.h"
#include "platform/cache/private_directory.h"

#include <QDir>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

namespace varnette::app {

namespace {

QString withoutTrailingSlash(QString directory) {
    if (directory.endsWith(QLatin1Char('/'))) {
        directory.chop(1);
    }
    return directory;
}

void makeOwnerOnly(const QString& path, QFileDevice::Permissions permissions) {
    // Qt also answers the permissions of the current user; only the mode bits count here.
    constexpr QFileDevice::Permissions kUser =
        QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    if ((QFile::permissions(path) & ~kUser) != permissions &&
        !QFile::setPermissions(path, permissions)) {
        printStoreLine(QStringLiteral("Cannot make %1 private to its owner.").arg(path));
    }
}

} // namespace

std::shared_ptr<Box> Box::open(const QString& name, QString directory,
                               const BoxAdapterRegistry& registry, BoxWriteHook writeHook,
                               BoxSyncHook syncHook, bool valuesInFileOnly) {
    directory = withoutTrailingSlash(std::move(directory));
    // The boxes hold the session and the user's library: the folder and its files are the
    // owner's alone, also those that an earlier version made readable by others.
    cache::createMissingOwnerOnlyFolders(directory);
    // The system's own reason ("Not a directory" where a file stands in the way) says more
    // than QDir::mkpath, which gives none.
    std::error_code failure;
    std::filesystem::create_directories(QFile::encodeName(directory).constData(), failure);
    if (failure) {
        throw BoxFileError(QStringLiteral("Cannot create the store directory %1: %2.")
                               .arg(directory, QString::fromLocal8Bit(failure.message())));
    }
    BoxPaths paths = BoxPaths::of(directory, name.toLower());
    // The lock comes first: until it is ours, the files may be another process's, and a
    // compaction file next to the box may be that process's compaction under way.
    std::unique_ptr<BoxLockFile> lock = BoxLockFile::acquire(paths.lock, paths.boxName);
    std::shared_ptr<Box> box(new Box(std::move(paths), registry, std::move(writeHook),
                                     std::move(syncHook), std::move(lock)));
    makeOwnerOnly(directory, kOwnerOnlyFolder);
    makeOwnerOnly(box->m_paths.lock, kOwnerOnlyFile);
    box->chooseBoxFile();
    makeOwnerOnly(box->m_paths.box, kOwnerOnlyFile);
    box->openHandles();
    box->m_valuesInFile = valuesInFileOnly;
    box->readFrames();
    box->m_open = true;
    return box;
}

void Box::finishSwitch() {
    if (!QFileInfo::exists(m_paths.next)) {
        return;
    }
    if (!QFileInfo::exists(m_paths.switchMarker)) {
        // A switch cut short before its new contents were complete: the box stays as it was.
        if (!QFile::remove(m_paths.next)) {
            throw BoxFileError(
                QStringLiteral("Cannot delete the unfinished file %1.").arg(m_paths.next));
        }
        return;
    }
    printStoreLine(QStringLiteral("Finishing the switch of box \"%1\".").arg(name()));
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(m_paths.next).toStdString(),
                            QFile::encodeName(m_paths.box).toStdString(), error);
    if (error) {
        throw BoxFileError(
            QStringLiteral("Cannot switch %1 to %2: %3")
                .arg(m_paths.box, m_paths.next, QString::fromStdString(error.message())));
    }
}

void Box::chooseBoxFile() {
    finishSwitch();
    if (QFileInfo::exists(m_paths.box)) {
        // A compaction that was cut short; the box file is still whole.
        if (QFileInfo::exists(m_paths.compaction) && !QFile::remove(m_paths.compaction)) {
            throw BoxFileError(QStringLiteral("Cannot delete the unfinished compaction file %1.")
                                   .arg(m_paths.compaction));
        }
        return;
    }
    if (QFileInfo::exists(m_paths.compaction)) {
        printStoreLine(QStringLiteral("Restoring compacted file."));
        std::error_code error;
        std::filesystem::rename(QFile::encodeName(m_paths.compaction).toStdString(),
                                QFile::encodeName(m_paths.box).toStdString(), error);
        if (error) {
            throw BoxFileError(
                QStringLiteral("Cannot restore %1 from %2: %3")
                    .arg(m_paths.box, m_paths.compaction, QString::fromStdString(error.message())));
        }
        return;
    }
    QFile created(m_paths.box);
    if (!created.open(QIODevice::WriteOnly, kOwnerOnlyFile)) {
        throw BoxFileError(QStringLiteral("Cannot create the box file %1: %2")
                               .arg(m_paths.box, created.errorString()));
    }
}

void Box::openHandles() {
    m_reader.setFileName(m_paths.box);
    m_writer.setFileName(m_paths.box);
    // The writer is unbuffered so that a completed write is with the operating system, and
    // ReadWrite rather than Append so that it writes at the store's own position.
    if (!m_reader.open(QIODevice::ReadOnly) ||
        !m_writer.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        throw BoxFileError(QStringLiteral("Cannot open the box file %1: %2")
                               .arg(m_paths.box, m_reader.isOpen() ? m_writer.errorString()
                                                                   : m_reader.errorString()));
    }
    m_writePosition = m_writer.size();
}

void Box::readFrames() {
    if (!m_reader.seek(0)) {
        throw BoxFileError(QStringLiteral("Cannot read the box file %1: %2")
                               .arg(m_paths.box, m_reader.errorString()));
    }
    const QByteArray bytes = m_reader.readAll();
    if (bytes.size() != m_reader.size()) {
        throw BoxFileError(QStringLiteral("Cannot read the box file %1: %2")
                               .arg(m_paths.box, m_reader.errorString()));
    }
    BoxFileScan scan = scanBoxFile(bytes, *m_registry, !m_valuesInFile);
    m_index = BoxKeyIndex::fromFrames(scan.frames, !m_valuesInFile);
    if (scan.goodLength < bytes.size()) {
        recover(bytes, scan.goodLength);
    }
    m_writePosition = scan.goodLength;
}

void Box::recover(const QByteArray& fileBytes, qint64 goodLength) {
    printStoreLine(QStringLiteral("Recovering corrupted box."));
    // The cut is final, so its bytes go to a side file first: nothing is destroyed.
    const QString sidePath = m_paths.freshRecoveryPath();
    QFile side(sidePath);
    const QByteArrayView cut = QByteArrayView(fileBytes).sliced(goodLength);
    if (!side.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnlyFile) ||
        side.write(cut.data(), cut.size()) != cut.size() || !side.flush()) {
        throw BoxFileError(QStringLiteral("Cannot save the damaged end of box \"%1\" to %2: %3")
                               .arg(name(), sidePath, side.errorString()));
    }
    side.close();
    m_cutFile = sidePath;
    printStoreLine(QStringLiteral("Moved the %1 damaged bytes at the end of box \"%2\" to %3.")
                       .arg(cut.size())
                       .arg(name(), sidePath));
    if (!m_writer.resize(goodLength)) {
        throw BoxFileError(QStringLiteral("Cannot cut the damaged end of box \"%1\": %2")
                               .arg(name(), m_writer.errorString()));
    }
}

} // namespace varnette::app
