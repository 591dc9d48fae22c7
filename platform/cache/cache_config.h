#pragma once

#include "platform/cache/cache_database.h"

#include <QDateTime>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>

namespace varnette::http {
class HttpClient;
}

namespace varnette::cache {

// The current time of a store; tests set their own.
using CacheClock = std::function<QDateTime()>;

// How one store is set up. Every field without a default must be given.
struct CacheConfig {
    // Names the store in messages and logs.
    QString storeName{};
    // The store's files. It and the folder it lies in are created with mode 0700 when missing
    // and must be real folders of this user.
    QString directory{};
    // The index database file; its folder is created when missing.
    QString databasePath{};
    // An object last used longer ago than this is removed.
    std::chrono::milliseconds expiry{};
    // How many of the objects not used within the last 24 hours are kept.
    int maxObjects = 0;
    int maxConcurrentDownloads = 10;
    // How long after a lookup the clean-up runs.
    std::chrono::milliseconds cleanUpDelay{std::chrono::seconds(10)};
    CacheDatabaseOpener openDatabase{};
    // Downloads go through it with absolute addresses; it is shared with whoever made it.
    std::shared_ptr<http::HttpClient> httpClient{};
    // Empty: the system clock.
    CacheClock clock{};
};

} // namespace varnette::cache
