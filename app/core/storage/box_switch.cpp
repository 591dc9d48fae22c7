// Several boxes replaced together: new contents beside the boxes, a marker, then renames.
#include "app/core/storage/box_switch.h"

#include "app/core/storage/box_adapter_registry.h"
#include "app/core/storage/box_errors.h"
#include "app/core/storage/box_frame.h"
#include "app/core/storage/box_writer.h"
#include "app/core/storage/store_output.h"

#include <QFileInfo>
#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>
#include <cerrno>
#include <exception>
#include <filesystem>
#include <qcoro/qcorofuture.h>
#include <system_error>

namespace varnette::app {

namespace {

constexpr qsizetype kWriteChunk = 64000;

[[noreturn]] void failSwitch(const QString& reason) {
    throw BoxFileError(QStringLiteral("Could not replace the boxes: %1").arg(reason));
}

void syncFolderOf(const Box& box) {
    if (!box.syncDirectory()) {
        failSwitch(QStringLiteral("cannot sync the folder %1: %2")
                       .arg(box.paths().directory, qt_error_string(errno)));
    }
}

struct WrittenContents {
    std::vector<Box::NextContent> contents;
    std::exception_ptr failure;
};

} // namespace

Box::NextContent Box::writeNext(const QList<std::pair<BoxKey, BoxValue>>& entries,
                                const BoxAdapterRegistry& registry) const {
    QFile file(m_paths.next);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate, kOwnerOnlyFile)) {
        failSwitch(QStringLiteral("cannot write %1: %2").arg(m_paths.next, file.errorString()));
    }
    NextContent next;
    BoxWriter writer(registry, kWriteChunk + 4096);
    auto flush = [&] {
        if (m_writeHook(file, next.length - writer.size(), writer.bytes()) != writer.size()) {
            failSwitch(QStringLiteral("cannot write %1: %2").arg(m_paths.next, file.errorString()));
        }
        writer.restart();
    };
    std::vector<BoxFrame> frames;
    frames.reserve(static_cast<size_t>(entries.size()));
    for (const auto& [key, value] : entries) {
        const quint32 length = writeFrame(writer, key, &value);
        frames.push_back({key, value, next.length, length});
        next.length += length;
        if (writer.size() >= kWriteChunk) {
            flush();
        }
    }
    if (writer.size() > 0) {
        flush();
    }
    // Qt reports a write cut short by a full disk only through the size on the disk.
    if (!file.flush() || file.size() != next.length) {
        failSwitch(QStringLiteral("cannot write %1: %2").arg(m_paths.next, file.errorString()));
    }
    if (!m_syncHook(file.handle())) {
        failSwitch(QStringLiteral("cannot sync %1: %2").arg(m_paths.next, qt_error_string(errno)));
    }
    next.index = BoxKeyIndex::fromFrames(frames, true);
    // The frames of keys written twice were passed over by the later ones: nothing superseded
    // is in the count a compaction goes by, as after an open of the file.
    next.index.resetDeletedEntries();
    return next;
}

void Box::switchToNext(NextContent next) {
    ensureOpen();
    m_reader.close();
    m_writer.close();
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(m_paths.next).toStdString(),
                            QFile::encodeName(m_paths.box).toStdString(), error);
    // The box goes on with whichever file is now in its place.
    openHandles();
    if (error) {
        failSwitch(QStringLiteral("cannot rename %1: %2")
                       .arg(m_paths.next, QString::fromStdString(error.message())));
    }
    m_tailDirty = false;
    // The new values are in memory already: they stay until the owner has them.
    m_index = std::move(next.index);
    m_valuesInFile = false;
    ++m_changes;
}

void Box::dropNext() const {
    QFile::remove(m_paths.next);
}

QCoro::Task<void> replaceBoxesTogether(std::vector<BoxReplacement> replacements) {
    if (replacements.empty()) {
        co_return;
    }
    const Box& first = *replacements.front().box;
    const QString marker = first.paths().switchMarker;
    std::vector<quint64> changesBefore;
    for (const BoxReplacement& replacement : replacements) {
        if (!replacement.box->isOpen()) {
            throw BoxError(QStringLiteral("Box has already been closed."));
        }
        changesBefore.push_back(replacement.box->changeCount());
    }
    // A marker left here would make .next files that are still being written count as
    // complete; one that the open did not clear belongs to a switch that is not finished.
    if (QFileInfo::exists(marker)) {
        failSwitch(QStringLiteral("an earlier switch in %1 is unfinished; it finishes when the "
                                  "boxes are opened again")
                       .arg(first.paths().directory));
    }

    auto writeAll = [replacements, registry = BoxAdapterRegistry(first.registry())] {
        WrittenContents written;
        try {
            for (const BoxReplacement& replacement : replacements) {
                written.contents.push_back(
                    replacement.box->writeNext(replacement.entries, registry));
            }
            // The .next files' names must be on the disk before the marker can be.
            syncFolderOf(*replacements.front().box);
        } catch (...) {
            written.failure = std::current_exception();
        }
        return written;
    };
    QFuture<WrittenContents> writing = QtConcurrent::run(std::move(writeAll));
    WrittenContents written = co_await writing;

    auto dropAll = [&] {
        for (const BoxReplacement& replacement : replacements) {
            replacement.box->dropNext();
        }
    };
    if (written.failure) {
        dropAll();
        std::rethrow_exception(written.failure);
    }
    const auto unchanged = [&] {
        for (size_t i = 0; i < replacements.size(); ++i) {
            const Box& box = *replacements[i].box;
            if (!box.isOpen() || box.changeCount() != changesBefore[i]) {
                return false;
            }
        }
        return true;
    };
    const auto abandon = [&](const QString& reason) {
        QFile::remove(marker);
        dropAll();
        failSwitch(reason);
    };
    if (!unchanged()) {
        abandon(QStringLiteral("a box was closed or written meanwhile"));
    }
    // The syncs wait for the disk, which a busy one makes long: off the UI thread.
    std::shared_ptr<Box> folderOf = replacements.front().box;
    auto commit = [folderOf, marker]() -> QString {
        QFile created(marker);
        if (!created.open(QIODevice::WriteOnly, kOwnerOnlyFile)) {
            return QStringLiteral("cannot create %1: %2").arg(marker, created.errorString());
        }
        created.close();
        if (!folderOf->syncDirectory()) {
            return QStringLiteral("cannot sync the folder %1: %2")
                .arg(folderOf->paths().directory, qt_error_string(errno));
        }
        return {};
    };
    QFuture<QString> committing = QtConcurrent::run(std::move(commit));
    const QString commitFailure = co_await committing;
    if (!commitFailure.isEmpty()) {
        abandon(commitFailure);
    }
    if (!unchanged()) {
        abandon(QStringLiteral("a box was closed or written meanwhile"));
    }
    // Committed: from here a failure leaves the switch for the next open to finish.
    for (size_t i = 0; i < replacements.size(); ++i) {
        replacements[i].box->switchToNext(std::move(written.contents[i]));
    }
    auto syncRenames = [folderOf]() -> QString {
        return folderOf->syncDirectory() ? QString() : qt_error_string(errno);
    };
    QFuture<QString> syncing = QtConcurrent::run(std::move(syncRenames));
    const QString syncFailure = co_await syncing;
    if (!syncFailure.isEmpty()) {
        // The boxes are switched; the marker stays out of the way of the next switch.
        printStoreLine(QStringLiteral("Cannot sync the folder %1 after switching boxes: %2")
                           .arg(folderOf->paths().directory, syncFailure));
    }
    QFile::remove(marker);
}

} // namespace varnette::app
