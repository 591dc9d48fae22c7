/*
 * Keeps a key-value box as a file that writes append to, plus an index in memory. A write changes
 * the index through a PendingWrite, encodes its frames, appends them at m_writePosition and keeps
 * the index change only once the bytes are written; an exception before that rolls the index back.
 * Reads take values from the index or, after keepValuesInFileOnly, decode them from the file. A
 * write may end with a compaction, and after close ensureOpen throws.
 */
#include "app/core/storage/box.h"

#include "app/core/storage/box_adapter_registry.h"
#include "app/core/storage/box_errors.h"
#include "app/core/storage/box_frame.h"
#include "app/core/storage/box_lock_file.h"
#include "app/core/storage/box_writer.h"
#include "app/core/storage/store_output.h"

#include <cerrno>
#include <unistd.h>
#include <vector>

namespace varnette::app {

// The frames of one write call, applied to the index as they are made so that later frames
// of the same call see earlier ones. Unless kept, it puts the index back as it was.
class Box::PendingWrite {
public:
    struct Frame {
        BoxKey key;
        std::optional<BoxValue> value; // absent: a deletion
    };

    // The counters are copied before the first change, so the destructor can put them back.
    explicit PendingWrite(BoxKeyIndex& index)
        : m_index(index)
        , m_counters(index.counters()) {}

    ~PendingWrite() {
        if (m_kept) {
            return;
        }
        // Undone newest first: when one call puts a key twice, the second undo entry holds the
        // first put's value, so only going backwards ends at the entry from before the call.
        for (auto undo = m_undo.rbegin(); undo != m_undo.rend(); ++undo) {
            m_index.restore(undo->first, std::move(undo->second));
        }
        m_index.setCounters(m_counters);
    }

    void put(const BoxKey& key, const BoxValue& value) {
        // insert hands back the entry it replaced, or none for a new key, which is what the
        // destructor restores. Offset and length stay 0 until the frame's place in the file is
        // known.
        m_undo.emplace_back(key, m_index.insert(key, BoxEntry{value, 0, 0}));
        m_frames.push_back({key, value});
    }

    void remove(const BoxKey& key) {
        // An absent key needs no deletion frame. A key listed twice in removeAll gets just one,
        // because the first removal is already in the index.
        if (!m_index.find(key)) {
            return;
        }
        m_undo.emplace_back(key, m_index.remove(key));
        m_frames.push_back({key, std::nullopt});
    }

    quint32 add(const BoxValue& value, const QString& boxName) {
        // Each put raises the highest key at once, so adds of one call get consecutive keys: after
        // 7 come 8 and 9. If the keys run out halfway through addAll, the exception takes back the
        // earlier adds of that call too.
        const qint64 next = m_index.counters().highestIntegerKey + 1;
        if (next > BoxKey::kMaxInteger) {
            throw BoxKeyError(
                QStringLiteral("Box \"%1\" has no automatic key left: its highest integer key is "
                               "already 4294967295.")
                    .arg(boxName));
        }
        put(BoxKey(next), value);
        return static_cast<quint32>(next);
    }

    const std::vector<Frame>& frames() const { return m_frames; }
    void keep() { m_kept = true; }

private:
    BoxKeyIndex& m_index;
    BoxKeyIndex::Counters m_counters;
    std::vector<std::pair<BoxKey, std::optional<BoxEntry>>> m_undo;
    std::vector<Frame> m_frames;
    bool m_kept = false;
};

// An empty hook is replaced by the default function. The registry is copied, so the box doesn't
// depend on the lifetime of the caller's one.
Box::Box(BoxPaths paths, const BoxAdapterRegistry& registry, BoxWriteHook writeHook,
         BoxSyncHook syncHook, std::unique_ptr<BoxLockFile> lock)
    : m_paths(std::move(paths))
    , m_registry(std::make_shared<const BoxAdapterRegistry>(registry))
    , m_writeHook(writeHook ? std::move(writeHook) : BoxWriteHook(writeAtOffset))
    , m_syncHook(syncHook ? std::move(syncHook) : BoxSyncHook(syncDescriptor))
    , m_lock(std::move(lock)) {}

Box::~Box() = default;

void Box::ensureOpen() const {
    if (!m_open) {
        throw BoxError(QStringLiteral("Box has already been closed."));
    }
}

void Box::keepValuesInFileOnly() {
    ensureOpen();
    if (m_valuesInFile) {
        return;
    }
    m_valuesInFile = true;
    // Keys, offsets and lengths stay in the index; from here on valueOf needs them to find each
    // value in the file.
    m_index.dropValues();
}

QByteArray Box::readFileBytes(qint64 offset, qint64 length) const {
    // Positional reads on the descriptor: the reader's buffer may predate later writes.
    QByteArray bytes(length, Qt::Uninitialized);
    qint64 done = 0;
    while (done < length) {
        // pread may return fewer bytes than asked for, so the loop continues from done. An
        // interrupted call is repeated; a result of 0 means the file ends too early and is treated
        // as an error, as the loop would otherwise never finish.
        const ssize_t got =
            ::pread(m_reader.handle(), bytes.data() + done, size_t(length - done), offset + done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            throw BoxFileError(QStringLiteral("Cannot read the box file %1: %2")
                                   .arg(m_paths.box, got < 0 ? qt_error_string(errno)
                                                             : QStringLiteral("it is shorter")));
        }
        done += got;
    }
    return bytes;
}

BoxValue Box::valueOf(const BoxKeyIndex::Slot& slot) const {
    if (!m_valuesInFile) {
        return *m_index.valueOf(slot.key);
    }
    return decodeFrameValue(readFileBytes(slot.offset, slot.length), *m_registry);
}

bool Box::anyOfInFile(const std::function<bool(const BoxKey&, const BoxValue&)>& visit) const {
    // One read of the whole file serves every slot, instead of one read per value, at the cost of
    // holding the file in memory during the walk. Bytes beyond m_writePosition, left by a failed
    // write, are not read.
    const QByteArray file = readFileBytes(0, m_writePosition);
    return m_index.anyOf([&](const BoxKeyIndex::Slot& slot) {
        const BoxValue value =
            decodeFrameValue(QByteArrayView(file).sliced(slot.offset, slot.length), *m_registry);
        return visit(slot.key, value);
    });
}

bool Box::containsKey(const BoxKey& key) const {
    ensureOpen();
    return m_index.find(key) != nullptr;
}

std::optional<BoxValue> Box::get(const BoxKey& key) const {
    ensureOpen();
    const BoxKeyIndex::Slot* slot = m_index.find(key);
    return slot ? std::optional(valueOf(*slot)) : std::nullopt;
}

BoxValue Box::get(const BoxKey& key, BoxValue fallback) const {
    std::optional<BoxValue> value = get(key);
    return value ? std::move(*value) : std::move(fallback);
}

QList<BoxKey> Box::keys() const {
    ensureOpen();
    QList<BoxKey> keys;
    keys.reserve(m_index.size());
    m_index.anyOf([&](const BoxKeyIndex::Slot& slot) {
        keys.append(slot.key);
        // Returning false keeps the walk going to the last slot.
        return false;
    });
    return keys;
}

QList<BoxValue> Box::values() const {
    ensureOpen();
    QList<BoxValue> values;
    values.reserve(m_index.size());
    anyOf([&](const BoxKey&, const BoxValue& value) {
        values.append(value);
        return false;
    });
    return values;
}

qsizetype Box::length() const {
    ensureOpen();
    return m_index.size();
}

QCoro::Task<void> Box::put(BoxKey key, BoxValue value) {
    ensureOpen();
    // The body has no suspension point, so the index change, the append and a possible compaction
    // run with no other coroutine in between.
    PendingWrite write(m_index);
    write.put(key, value);
    commit(write);
    co_return;
}

QCoro::Task<void> Box::putAll(QList<std::pair<BoxKey, BoxValue>> entries) {
    ensureOpen();
    // All entries share one append, so a failed write leaves none of them in the index. A repeated
    // key gets a frame each time, and the last one counts.
    PendingWrite write(m_index);
    for (const auto& [key, value] : entries) {
        write.put(key, value);
    }
    commit(write);
    co_return;
}

QCoro::Task<void> Box::putEncoded(BoxKey key, QByteArray frame) {
    ensureOpen();
    // The frame is appended as given and not decoded, so there would be no value to keep in
    // memory. It has to be one complete frame for this key.
    if (!m_valuesInFile) {
        throw BoxError(QStringLiteral("Box \"%1\" keeps its values in memory: it takes no encoded "
                                      "frame.")
                           .arg(name()));
    }
    PendingWrite write(m_index);
    // The default value only creates the slot; reads decode the real one from the file. The offset
    // must be taken before append, which moves m_writePosition.
    write.put(key, BoxValue());
    BoxKeyIndex::Slot* slot = m_index.find(key);
    slot->offset = m_writePosition;
    slot->length = static_cast<quint32>(frame.size());
    ++m_changes;
    append(frame);
    write.keep();
    if (isCompactionDue()) {
        compactAfterWrite();
    }
    co_return;
}

QCoro::Task<quint32> Box::add(BoxValue value) {
    ensureOpen();
    PendingWrite write(m_index);
    const quint32 key = write.add(value, name());
    commit(write);
    co_return key;
}

QCoro::Task<QList<quint32>> Box::addAll(QList<BoxValue> values) {
    ensureOpen();
    PendingWrite write(m_index);
    QList<quint32> keys;
    keys.reserve(values.size());
    for (const BoxValue& value : values) {
        keys.append(write.add(value, name()));
    }
    commit(write);
    co_return keys;
}

QCoro::Task<void> Box::remove(BoxKey key) {
    ensureOpen();
    PendingWrite write(m_index);
    write.remove(key);
    commit(write);
    co_return;
}

QCoro::Task<void> Box::removeAll(QList<BoxKey> keys) {
    ensureOpen();
    PendingWrite write(m_index);
    for (const BoxKey& key : keys) {
        write.remove(key);
    }
    commit(write);
    co_return;
}

void Box::commit(PendingWrite& write) {
    // Reached with an empty list or when every key to remove was absent: the file and m_changes
    // stay as they are.
    if (write.frames().empty()) {
        write.keep();
        return;
    }
    ++m_changes;
    BoxWriter writer(*m_registry);
    // Offsets are worked out before anything is written: at position 100, frames of 20 and 30
    // bytes start at 100 and 120, and the append then moves the position to 150.
    qint64 offset = m_writePosition;
    for (const PendingWrite::Frame& frame : write.frames()) {
        const quint32 length = writeFrame(writer, frame.key, frame.value ? &*frame.value : nullptr);
        // The index holds the last frame of each key of this call; earlier ones are passed
        // over by the later ones' offsets.
        if (frame.value) {
            if (BoxKeyIndex::Slot* slot = m_index.find(frame.key)) {
                slot->offset = offset;
                slot->length = length;
            }
        }
        // Deletion frames take up space as well, so they move the offset although no slot points
        // to them.
        offset += length;
    }
    append(writer.bytes());
    // Must follow append, whose exception has to roll the index back, and precede the compaction,
    // since the frames are in the file by then.
    write.keep();
    if (isCompactionDue()) {
        compactAfterWrite();
    }
}

void Box::compactAfterWrite() {
    // The write is kept whatever happens here: a compaction that fails (a full disk) leaves
    // the box file as it was, and the next write tries again. Failing the write instead would
    // tell the caller that a change it will find after a restart was not saved.
    try {
        compactNow();
    } catch (const BoxError& error) {
        printStoreLine(QStringLiteral("Compacting box \"%1\" failed; it is tried again after the "
                                      "next write: %2")
                           .arg(name(), error.message()));
    }
}

void Box::append(const QByteArray& bytes) {
    // Remains of a failed write have to go first: a shorter write at the same position would leave
    // part of them behind its own end. If cutting fails again, the flag stays set and nothing is
    // written.
    if (m_tailDirty) {
        if (!m_writer.resize(m_writePosition)) {
            throw BoxFileError(QStringLiteral("Could not write to box \"%1\": %2")
                                   .arg(name(), m_writer.errorString()));
        }
        m_tailDirty = false;
    }
    const qint64 written = m_writeHook(m_writer, m_writePosition, bytes);
    if (written != bytes.size()) {
        // Read before the resize, which may replace the error text.
        const QString reason = m_writer.errorString();
        // Cut off whatever part reached the file; failing that, the next write cuts it.
        m_tailDirty = !m_writer.resize(m_writePosition);
        throw BoxFileError(QStringLiteral("Could not write to box \"%1\": %2").arg(name(), reason));
    }
    // Moves only after a full write, so it marks the end of the last complete frame.
    m_writePosition += written;
}

QCoro::Task<void> Box::clear() {
    ensureOpen();
    // The file is emptied first; if that fails, the index and position still match its contents.
    if (!m_writer.resize(0)) {
        throw BoxFileError(
            QStringLiteral("Could not clear box \"%1\": %2").arg(name(), m_writer.errorString()));
    }
    m_writePosition = 0;
    m_tailDirty = false;
    m_index.clear();
    ++m_changes;
    co_return;
}

QCoro::Task<void> Box::close() {
    if (!m_open) {
        co_return;
    }
    m_open = false;
    m_reader.close();
    m_writer.close();
    // Released after both files are closed, so the next holder of the lock finds no handle of this
    // box still open.
    m_lock.reset();
    m_index.clear();
}

} // namespace varnette::app
