#pragma once

#include "platform/cache/cache_config.h"

#include <QString>
#include <chrono>
#include <memory>

namespace varnette::plugins {
class PluginRegistry;
}

namespace varnette::app {

// What the application's file caches are built from.
struct AppCacheEnvironment {
    // The store folders lie in it: the per-user cache folder, not the shared /tmp.
    QString filesDirectory{};
    // The index databases lie in it: the per-user application data folder.
    QString indexDirectory{};
    cache::CacheDatabaseOpener openDatabase{};
    std::shared_ptr<http::HttpClient> httpClient{};
    // Empty: the system clock.
    cache::CacheClock clock{};
};

// The per-user folders (QStandardPaths' CacheLocation and AppDataLocation), the host's SQLite
// plug-in from the run's registry and an HTTP client of the caches' own. Throws
// cache::CacheError when a folder is unknown, and the registry's errors when the plug-in is
// missing.
AppCacheEnvironment defaultAppCacheEnvironment(plugins::PluginRegistry& registry);

// The folder of a store: `filesDirectory`/`storeName`.
QString appCacheStoreDirectory(const AppCacheEnvironment& environment, const QString& storeName);

// A store of the environment: its folder, its index `indexDirectory`/`storeName`.db, the
// environment's database, client and clock, and at most 10 downloads at a time.
cache::CacheConfig appCacheConfig(const AppCacheEnvironment& environment, const QString& storeName,
                                  std::chrono::milliseconds expiry, int maxObjects);

} // namespace varnette::app
