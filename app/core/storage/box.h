#pragma once

#include "app/core/storage/box_key.h"
#include "app/core/storage/box_key_index.h"
#include "app/core/storage/box_paths.h"
#include "app/core/storage/box_value.h"
#include "app/core/storage/box_write_hook.h"

#include <QFile>
#include <QList>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <utility>

namespace varnette::app {

class BoxAdapterRegistry;
class BoxLockFile;

// One open box: a named key-value table held wholly in memory, decoded, and kept in an
// append-only file of checksummed frames. A box whose owner keeps the decoded records itself
// may keep only their keys and places instead (keepValuesInFileOnly).
//
// Reads of a box that keeps its values never touch the file. A write changes the in-memory index at
// once, appends all its frames with one write and, when that made a compaction due, compacts. Every
// operation does its file work before its task is handed back, so the operations of a box run in
// the order of the calls and none overlaps another: that is the per-box order the readers, writers,
// compaction, clearing and closing need, without a lock.
class Box {
public:
    ~Box();
    Box(const Box&) = delete;
    Box& operator=(const Box&) = delete;

    // Opens or creates the box `name` (lower-cased) in `directory`. Takes the lock before it
    // touches any file; recovers a damaged tail. With `valuesInFileOnly` it keeps its values in
    // the file only from the start (keepValuesInFileOnly). See box_open.cpp.
    static std::shared_ptr<Box> open(const QString& name, QString directory,
                                     const BoxAdapterRegistry& registry, BoxWriteHook writeHook,
                                     BoxSyncHook syncHook, bool valuesInFileOnly = false);

    const QString& name() const { return m_paths.boxName; }
    const BoxPaths& paths() const { return m_paths; }
    bool isOpen() const { return m_open; }

    // Reads; they fail with BoxError "Box has already been closed." on a closed box.
    bool containsKey(const BoxKey& key) const;
    std::optional<BoxValue> get(const BoxKey& key) const;
    BoxValue get(const BoxKey& key, BoxValue fallback) const;
    QList<BoxKey> keys() const;     // in key order
    QList<BoxValue> values() const; // in key order
    qsizetype length() const;
    // Calls visit(key, value) in key order on the values in place until it returns true, and
    // answers whether it did: a scan of a large box copies nothing. The visit must not write.
    template <typename Visit>
    bool anyOf(Visit visit) const {
        ensureOpen();
        if (m_valuesInFile) {
            return anyOfInFile(visit);
        }
        return m_index.anyOf([&](const BoxKeyIndex::Slot& slot) {
            return visit(slot.key, *m_index.valueOf(slot.key));
        });
    }

    // From now on the index holds each key's place in the file and no decoded value: reads
    // decode the values from the file (a scan reads it whole once), so a large box whose
    // owner holds the records itself has them in memory once. Until the box closes or takes
    // a replacement (replaceBoxesTogether), whose values, decoded already, it keeps until the
    // next call.
    void keepValuesInFileOnly();
    bool keepsValuesInFileOnly() const { return m_valuesInFile; }

    // Writes. Each completes once the operating system has the bytes and a compaction that
    // the write made due is done or has failed (the write stays: the compaction is tried
    // again after the next one). A failed write leaves the index as it was.
    QCoro::Task<void> put(BoxKey key, BoxValue value);
    QCoro::Task<void> putAll(QList<std::pair<BoxKey, BoxValue>> entries);
    // Puts a value whose frame for `key` was encoded beforehand (encodeBoxFrame, e.g. on a
    // worker), so the write itself costs only the append. Only a box that keeps its values in
    // the file only takes one; others fail with BoxError.
    QCoro::Task<void> putEncoded(BoxKey key, QByteArray frame);
    // Under new automatic keys: one above the highest integer key seen since the open or
    // the last clear (0 in a fresh box).
    QCoro::Task<quint32> add(BoxValue value);
    QCoro::Task<QList<quint32>> addAll(QList<BoxValue> values);
    // Keys that are absent are skipped; nothing absent, nothing written.
    QCoro::Task<void> remove(BoxKey key);
    QCoro::Task<void> removeAll(QList<BoxKey> keys);
    // Empties the file and the index and resets both counters; writes no frame.
    QCoro::Task<void> clear();
    // Compacts now, due or not: afterwards the file holds only the live frames, so nothing
    // deleted or replaced can be read from it any more. Writes compact by themselves when
    // enough frames are superseded.
    QCoro::Task<void> compact();
    // Closes the files and deletes the lock file. Closing a closed box does nothing.
    QCoro::Task<void> close();

    // Superseded frames and deletions since the open, clear or compaction.
    qint64 deletedEntries() const { return m_index.counters().deletedEntries; }

    // Where the open put the damaged bytes it cut off the box's end, or empty; afterwards
    // empty, so whoever tells the user tells it once.
    QString takeCutFile() { return std::exchange(m_cutFile, QString()); }

    // The steps of replaceBoxesTogether (box_switch.h).
    struct NextContent {
        BoxKeyIndex index;
        qint64 length = 0;
    };
    // Writes the entries into the .next file and syncs it, encoding records through
    // `registry`. Reads only what an open box never changes, so it may run on another thread
    // while the box answers reads; the registry is the caller's copy, since the store that
    // owns the box's may close meanwhile.
    NextContent writeNext(const QList<std::pair<BoxKey, BoxValue>>& entries,
                          const BoxAdapterRegistry& registry) const;
    const BoxAdapterRegistry& registry() const { return *m_registry; }
    // Renames the .next file over the box file and takes its index, values and all.
    void switchToNext(NextContent next);
    void dropNext() const;
    // Counts the writes and clears that changed the box since the open.
    quint64 changeCount() const { return m_changes; }
    // Syncs the folder of the box; false with errno set when it could not.
    bool syncDirectory() const;

private:
    class PendingWrite;

    Box(BoxPaths paths, const BoxAdapterRegistry& registry, BoxWriteHook writeHook,
        BoxSyncHook syncHook, std::unique_ptr<BoxLockFile> lock);

    void chooseBoxFile();
    void finishSwitch();
    void openHandles();
    void readFrames();
    void recover(const QByteArray& fileBytes, qint64 goodLength);

    void ensureOpen() const;
    BoxValue valueOf(const BoxKeyIndex::Slot& slot) const;
    QByteArray readFileBytes(qint64 offset, qint64 length) const;
    bool anyOfInFile(const std::function<bool(const BoxKey&, const BoxValue&)>& visit) const;
    void commit(PendingWrite& write);
    void append(const QByteArray& bytes);
    bool isCompactionDue() const;
    void compactNow();
    void compactAfterWrite();
    void syncFolder() const;

    BoxPaths m_paths;
    // Its own copy: a box may outlive the store whose adapters it was opened with.
    std::shared_ptr<const BoxAdapterRegistry> m_registry;
    BoxWriteHook m_writeHook;
    BoxSyncHook m_syncHook;
    std::unique_ptr<BoxLockFile> m_lock;
    QFile m_reader;
    QFile m_writer;
    qint64 m_writePosition = 0;
    // A failed write whose bytes could not be cut off: the next write cuts them first.
    bool m_tailDirty = false;
    bool m_open = false;
    bool m_compacting = false;
    bool m_valuesInFile = false;
    quint64 m_changes = 0;
    QString m_cutFile;
    BoxKeyIndex m_index;
};

} // namespace varnette::app
