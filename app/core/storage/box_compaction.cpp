// Compaction: the live frames, copied unchanged into a fresh file that replaces the box file.
#include "app/core/storage/box.h"

#include "app/core/storage/box_compactor.h"
#include "app/core/storage/box_errors.h"

#include <QScopeGuard>
#include <QtGlobal>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace varnette::app {

namespace {

constexpr qint64 kMaxDeletedEntries = 60;
constexpr double kMaxDeletedRatio = 0.15;

} // namespace

bool Box::isCompactionDue() const {
    const qint64 deleted = m_index.counters().deletedEntries;
    const qsizetype live = m_index.size();
    return deleted > kMaxDeletedEntries &&
           (live == 0 ||
            static_cast<double>(deleted) / static_cast<double>(live) > kMaxDeletedRatio);
}

QCoro::Task<void> Box::compact() {
    ensureOpen();
    compactNow();
    co_return;
}

void Box::compactNow() {
    if (m_index.counters().deletedEntries == 0 || m_compacting) {
        return;
    }
    m_compacting = true;
    const auto done = qScopeGuard([this] { m_compacting = false; });

    std::vector<BoxKeyIndex::Slot*> live;
    live.reserve(static_cast<size_t>(m_index.size()));
    m_index.forEachPlace([&](BoxKeyIndex::Slot& slot) { live.push_back(&slot); });
    std::sort(live.begin(), live.end(), [](const BoxKeyIndex::Slot* a, const BoxKeyIndex::Slot* b) {
        return a->offset < b->offset;
    });
    std::vector<BoxFrameRange> ranges;
    ranges.reserve(live.size());
    for (const BoxKeyIndex::Slot* slot : live) {
        ranges.push_back({slot->offset, slot->length});
    }

    QFile target(m_paths.compaction);
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate, kOwnerOnlyFile)) {
        throw BoxFileError(QStringLiteral("Could not compact box: %1").arg(target.errorString()));
    }
    copyFrames(m_reader, target, ranges); // on failure `target` closes; the box is unchanged
    if (!target.flush()) {
        throw BoxFileError(QStringLiteral("Could not compact box: %1").arg(target.errorString()));
    }
    // The new file must be on the disk before it replaces the box: renamed first, a power
    // loss could leave an empty box where the old one was whole.
    if (!m_syncHook(target.handle())) {
        const QString reason = qt_error_string(errno);
        target.close();
        QFile::remove(m_paths.compaction);
        throw BoxFileError(QStringLiteral("Could not compact box: cannot sync %1: %2")
                               .arg(m_paths.compaction, reason));
    }
    target.close();

    m_reader.close();
    m_writer.close();
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(m_paths.compaction).toStdString(),
                            QFile::encodeName(m_paths.box).toStdString(), error);
    if (error) {
        QFile::remove(m_paths.compaction);
        openHandles();
        throw BoxFileError(QStringLiteral("Could not compact box: %1")
                               .arg(QString::fromStdString(error.message())));
    }
    openHandles();
    m_tailDirty = false;

    qint64 offset = 0;
    for (BoxKeyIndex::Slot* slot : live) {
        slot->offset = offset;
        offset += slot->length;
    }
    m_index.resetDeletedEntries();
    // The rename is in the folder; the box in memory matches the new file whatever this says.
    syncFolder();
}

bool Box::syncDirectory() const {
    const QByteArray folder = QFile::encodeName(m_paths.directory);
    const int descriptor = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = descriptor >= 0 && m_syncHook(descriptor);
    const int reason = errno;
    if (descriptor >= 0) {
        ::close(descriptor);
    }
    errno = reason;
    return synced;
}

void Box::syncFolder() const {
    if (!syncDirectory()) {
        throw BoxFileError(QStringLiteral("Could not compact box: cannot sync the folder %1: %2")
                               .arg(m_paths.directory, qt_error_string(errno)));
    }
}

} // namespace varnette::app
