#pragma once

#include "platform/cache/cache_index.h"

#include <QDateTime>
#include <QString>
#include <chrono>

namespace varnette::cache {

inline constexpr int kMaxRemovalsPerCleanUp = 100;
// Objects used this recently are never removed for the object limit.
inline constexpr std::chrono::hours kRecentUseProtection{24};

struct CleanUpRules {
    std::chrono::milliseconds expiry{};
    int maxObjects = 0;
};

// Removes, file and row, first every object last used before now less the expiry, then of
// the objects not used within the last 24 hours, ordered from the most recently used one, every
// object after the first `maxObjects`; at most 100 objects in all. Answers how many went.
int cleanUpStore(CacheIndex& index, const QString& directory, const QDateTime& now,
                 const CleanUpRules& rules);

} // namespace varnette::cache
