#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <list>
#include <optional>

namespace varnette::tintwell {

// The finished colours of one image, best first (at most six).
struct FluidCacheEntry {
    QList<QColor> colors;
};

// A map with a capacity that forgets the least recently used key first.
template <typename Key, typename Value>
class LruMap {
public:
    explicit LruMap(qsizetype capacity)
        : m_capacity(capacity) {}

    std::optional<Value> get(const Key& key) {
        auto found = m_values.find(key);
        if (found == m_values.end()) {
            return std::nullopt;
        }
        touch(key);
        return found->value;
    }

    void put(const Key& key, Value value) {
        if (!m_values.contains(key) && m_values.size() >= m_capacity) {
            m_values.remove(m_recency.front());
            m_recency.pop_front();
        }
        m_values.insert(key, {std::move(value)});
        touch(key);
    }

    qsizetype size() const { return m_values.size(); }
    bool contains(const Key& key) const { return m_values.contains(key); }

private:
    struct Slot {
        Value value;
    };
    void touch(const Key& key) {
        m_recency.remove(key);
        m_recency.push_back(key);
    }

    qsizetype m_capacity;
    QHash<Key, Slot> m_values;
    std::list<Key> m_recency; // least recently used first
};

// The process's palettes by pixel digest, 30 at most, in memory only. Extractions run on
// worker threads, so its calls take a lock.
class FluidPaletteCache {
public:
    static constexpr qsizetype kCapacity = 30;
    static FluidPaletteCache& instance();

    std::optional<FluidCacheEntry> get(const QString& key);
    void put(const QString& key, FluidCacheEntry entry);
    // For tests and the benchmark: every entry forgotten.
    void clear();

private:
    FluidPaletteCache() = default;

    QMutex m_mutex;
    LruMap<QString, FluidCacheEntry> m_map{kCapacity};
};

} // namespace varnette::tintwell
