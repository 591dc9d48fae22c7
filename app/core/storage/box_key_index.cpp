#include "app/core/storage/box_key_index.h"

namespace varnette::app {

std::optional<BoxEntry> BoxKeyIndex::insert(const BoxKey& key, BoxEntry entry) {
    if (key.isInteger() && key.integer() > m_counters.highestIntegerKey) {
        m_counters.highestIntegerKey = key.integer();
    }
    auto [position, inserted] = m_entries.try_emplace(key, std::move(entry));
    if (inserted) {
        return std::nullopt;
    }
    ++m_counters.deletedEntries;
    std::optional<BoxEntry> previous = std::move(position->second);
    position->second = std::move(entry);
    return previous;
}

std::optional<BoxEntry> BoxKeyIndex::remove(const BoxKey& key) {
    auto position = m_entries.find(key);
    if (position == m_entries.end()) {
        return std::nullopt;
    }
    ++m_counters.deletedEntries;
    std::optional<BoxEntry> previous = std::move(position->second);
    m_entries.erase(position);
    return previous;
}

void BoxKeyIndex::restore(const BoxKey& key, std::optional<BoxEntry> previous) {
    if (previous) {
        m_entries.insert_or_assign(key, std::move(*previous));
    } else {
        m_entries.erase(key);
    }
}

void BoxKeyIndex::clear() {
    m_entries.clear();
    m_counters = {};
}

void BoxKeyIndex::dropValues() {
    for (auto& [key, entry] : m_entries) {
        entry.value.reset();
    }
}

const BoxEntry* BoxKeyIndex::find(const BoxKey& key) const {
    const auto position = m_entries.find(key);
    return position == m_entries.end() ? nullptr : &position->second;
}

BoxEntry* BoxKeyIndex::find(const BoxKey& key) {
    const auto position = m_entries.find(key);
    return position == m_entries.end() ? nullptr : &position->second;
}

} // namespace varnette::app
