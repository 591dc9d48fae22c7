#pragma once

#include "app/core/cache/app_cache_environment.h"
#include "platform/cache/cache_manager.h"
#include "platform/cache/image_cache_manager.h"

#include <QString>
#include <chrono>
#include <optional>

namespace varnette::plugins {
class PluginRegistry;
}

namespace varnette::app {

// The three file caches, each one object for the whole process, created at its first use from
// the cache environment. They go when the application object does.

class AppImageCacheManager {
public:
    static inline const QString storeName = QStringLiteral("varnette_image_cache");
    static constexpr std::chrono::days expiry{14};
    static constexpr int maxObjects = 400;

    static cache::ImageCacheManager& instance();
};

class AppAudioCacheManager {
public:
    static inline const QString storeName = QStringLiteral("varnette_audio_cache");
    static constexpr std::chrono::days expiry{21};
    static constexpr int maxObjects = 120;

    static cache::CacheManager& instance();
};

class AppLyricsCacheManager {
public:
    static inline const QString storeName = QStringLiteral("varnette_lyrics_cache");
    static constexpr std::chrono::days expiry{60};
    static constexpr int maxObjects = 500;

    static cache::CacheManager& instance();
};

// The environment the managers are built from: this one, or none for the default again. The
// managers built so far are dropped (operations under way finish with their own store) and
// are built anew at their next use. For tests and tools.
void useAppCacheEnvironment(std::optional<AppCacheEnvironment> environment);

// The start-up hands the run's plug-in registry over once; the default environment is then made
// from it when a cache is first needed.
void useDefaultAppCacheEnvironment(plugins::PluginRegistry* registry);

// The environment in use: the one set, else the default, made when first needed. Throws
// cache::CacheError while neither is given (before the application started).
const AppCacheEnvironment& appCacheEnvironment();

} // namespace varnette::app
