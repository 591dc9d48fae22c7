/*
 * Removes objects in two passes, the expired ones first, with one limit on removals shared by
 * both.
 */
#include "platform/cache/cache_clean_up.h"

#include "platform/cache/store_files.h"

#include <algorithm>

namespace varnette::cache {

namespace {

int removeAll(CacheIndex& index, const QString& directory, const QList<IndexEntry>& entries) {
    for (const auto& entry : entries) {
        removeStoreFile(directory, entry.fileName);
        // The row goes last: if this throws, the index still lists the object for a later run.
        index.remove(entry.id);
    }
    return static_cast<int>(entries.size());
}

} // namespace

int cleanUpStore(CacheIndex& index, const QString& directory, const QDateTime& now,
                 const CleanUpRules& rules) {
    const QDateTime expiredBefore = now.addMSecs(-rules.expiry.count());
    int removed =
        removeAll(index, directory, index.usedBefore(expiredBefore, kMaxRemovalsPerCleanUp));
    // After 70 expired objects the object limit may remove 30 more; after 100 the second pass is
    // skipped.
    const int left = kMaxRemovalsPerCleanUp - removed;
    if (left > 0) {
        const QDateTime protectedFrom =
            now.addMSecs(-std::chrono::milliseconds(kRecentUseProtection).count());
        removed += removeAll(index, directory,
                             index.beyondKept(protectedFrom, std::max(rules.maxObjects, 0), left));
    }
    return removed;
}

} // namespace varnette::cache
