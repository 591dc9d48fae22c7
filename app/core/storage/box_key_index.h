#pragma once

#include "app/core/storage/box_key.h"
#include "app/core/storage/box_value.h"

#include <map>
#include <memory>
#include <optional>

namespace varnette::app {

// A live key's value (none in a box that keeps its values in the file only) and where its
// frame lies in the box file. The value is held apart, so that such a box pays a pointer per
// key for it instead of a whole value.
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
class BoxKeyIndex {
public:
    using Map = std::map<BoxKey, BoxEntry>;

    struct Counters {
        qint64 deletedEntries = 0;
        qint64 highestIntegerKey = -1; // none
    };

    // Both answer the entry that was there before, if any.
    std::optional<BoxEntry> insert(const BoxKey& key, BoxEntry entry);
    std::optional<BoxEntry> remove(const BoxKey& key);
    // Puts back what insert or remove answered, without counting anything.
    void restore(const BoxKey& key, std::optional<BoxEntry> previous);
    void clear();
    // Keeps the keys and places only.
    void dropValues();

    const BoxEntry* find(const BoxKey& key) const;
    BoxEntry* find(const BoxKey& key);
    qsizetype size() const { return static_cast<qsizetype>(m_entries.size()); }
    const Map& entries() const { return m_entries; }
    Map& entries() { return m_entries; }

    const Counters& counters() const { return m_counters; }
    void setCounters(Counters counters) { m_counters = counters; }
    void resetDeletedEntries() { m_counters.deletedEntries = 0; }

private:
    Map m_entries;
    Counters m_counters;
};

} // namespace varnette::app
