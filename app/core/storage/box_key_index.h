#pragma once

#include "app/core/storage/box_key.h"
#include "app/core/storage/box_value.h"

#include <QHash>
#include <memory>
#include <optional>
#include <vector>

namespace varnette::app {

struct BoxFrame;

// A live key's value (none in a box that keeps its values in the file only) and where its
// frame lies in the box file: what the index takes and answers for one key.
struct BoxEntry {
    BoxEntry() = default;
    BoxEntry(BoxValue held, qint64 at, quint32 size)
        : value(std::make_shared<const BoxValue>(std::move(held)))
        , offset(at)
        , length(size) {}

    std::shared_ptr<const BoxValue> value;
    qint64 offset = 0;
    quint32 length = 0;
};

// Every live key of an open box in key order, with the two counters the box keeps:
// superseded frames (for compaction) and the highest integer key (for automatic keys).
//
// The keys and places lie in sorted runs of a few hundred, so that a large box pays its key
// and place per key and no tree node, and an insert moves one run, not the whole index. The
// values, held only by a box that keeps them in memory, lie beside them by key.
class BoxKeyIndex {
public:
    // A key and where its frame lies.
    struct Slot {
        BoxKey key;
        qint64 offset = 0;
        quint32 length = 0;
    };

    struct Counters {
        qint64 deletedEntries = 0;
        qint64 highestIntegerKey = -1; // none
    };

    // The live keys that `frames` (a box file's, in file order) leave, counted as if each had
    // been inserted or removed in turn; takes their keys and, with `keepValues`, their values.
    static BoxKeyIndex fromFrames(std::vector<BoxFrame>& frames, bool keepValues);

    // Both answer the entry that was there before, if any. An index that holds no values
    // drops the entry's value.
    std::optional<BoxEntry> insert(const BoxKey& key, BoxEntry entry);
    std::optional<BoxEntry> remove(const BoxKey& key);
    // Puts back what insert or remove answered, without counting anything.
    void restore(const BoxKey& key, std::optional<BoxEntry> previous);
    void clear();
    // Keeps the keys and places only, from now on.
    void dropValues();
    bool holdsValues() const { return m_holdsValues; }

    // The key's place, to read its frame or to move it; null when the key is absent. Valid
    // until the next insert, remove, restore or clear.
    const Slot* find(const BoxKey& key) const;
    Slot* find(const BoxKey& key);
    // The key's value when the index holds values; null otherwise.
    const BoxValue* valueOf(const BoxKey& key) const;
    qsizetype size() const { return m_size; }

    // Calls visit(slot) in key order until it returns true; answers whether it did.
    template <typename Visit>
    bool anyOf(Visit visit) const {
        for (const std::vector<Slot>& run : m_runs) {
            for (const Slot& slot : run) {
                if (visit(slot)) {
                    return true;
                }
            }
        }
        return false;
    }
    // Calls visit(slot) on every slot, whose place it may change (never its key).
    template <typename Visit>
    void forEachPlace(Visit visit) {
        for (std::vector<Slot>& run : m_runs) {
            for (Slot& slot : run) {
                visit(slot);
            }
        }
    }

    const Counters& counters() const { return m_counters; }
    void setCounters(Counters counters) { m_counters = counters; }
    void resetDeletedEntries() { m_counters.deletedEntries = 0; }

private:
    // The run that holds `key` or where it belongs; m_runs.size() when the index is empty.
    size_t runFor(const BoxKey& key) const;
    // Places the slot in key order, replacing the key's; answers the place it replaced.
    std::optional<Slot> place(Slot slot);
    std::optional<Slot> unplace(const BoxKey& key);
    std::optional<BoxEntry> entryOf(std::optional<Slot> slot, const BoxKey& key);
    void setValue(const BoxKey& key, std::shared_ptr<const BoxValue> value);

    std::vector<std::vector<Slot>> m_runs; // each non-empty, in key order
    qsizetype m_size = 0;
    QHash<BoxKey, std::shared_ptr<const BoxValue>> m_values;
    bool m_holdsValues = true;
    Counters m_counters;
};

} // namespace varnette::app
