/*
 * Holds the one palette cache of the process and runs each map operation under its mutex.
 */
#include "packages/tintwell/palette_cache.h"

#include <QMutexLocker>
#include <utility>

namespace varnette::tintwell {

FluidPaletteCache& FluidPaletteCache::instance() {
    static FluidPaletteCache cache;
    return cache;
}

std::optional<FluidCacheEntry> FluidPaletteCache::get(const QString& key) {
    // A lookup needs the lock too: a hit moves its key to the recent end of the list.
    QMutexLocker lock(&m_mutex);
    return m_map.get(key);
}

void FluidPaletteCache::put(const QString& key, FluidCacheEntry entry) {
    QMutexLocker lock(&m_mutex);
    m_map.put(key, std::move(entry));
}

void FluidPaletteCache::clear() {
    QMutexLocker lock(&m_mutex);
    m_map = LruMap<QString, FluidCacheEntry>(kCapacity);
}

} // namespace varnette::tintwell
