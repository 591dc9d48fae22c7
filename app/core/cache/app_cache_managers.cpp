#include "app/core/cache/app_cache_managers.h"

#include "platform/cache/cache_errors.h"

#include <QCoreApplication>
#include <memory>

namespace varnette::app {

namespace {

struct Instances {
    std::optional<AppCacheEnvironment> environment;
    plugins::PluginRegistry* registry = nullptr;
    std::unique_ptr<cache::ImageCacheManager> image;
    std::unique_ptr<cache::CacheManager> audio;
    std::unique_ptr<cache::CacheManager> lyrics;
};

Instances& instances() {
    static Instances held;
    return held;
}

void dropManagers() {
    auto& held = instances();
    held.image.reset();
    held.audio.reset();
    held.lyrics.reset();
}

void dropEverything() {
    dropManagers();
    instances().environment.reset();
}

// The managers hold network and database connections: they go while Qt is still there, not
// among the static objects at exit.
void dropAtQuit() {
    static const bool registered = [] {
        qAddPostRoutine(&dropEverything);
        return true;
    }();
    Q_UNUSED(registered);
}

template <typename Manager>
Manager& built(std::unique_ptr<Manager>& slot, const QString& storeName,
               std::chrono::milliseconds expiry, int maxObjects) {
    if (!slot) {
        slot = std::make_unique<Manager>(
            appCacheConfig(appCacheEnvironment(), storeName, expiry, maxObjects));
        dropAtQuit();
    }
    return *slot;
}

} // namespace

cache::ImageCacheManager& AppImageCacheManager::instance() {
    return built(instances().image, storeName, expiry, maxObjects);
}

cache::CacheManager& AppAudioCacheManager::instance() {
    return built(instances().audio, storeName, expiry, maxObjects);
}

cache::CacheManager& AppLyricsCacheManager::instance() {
    return built(instances().lyrics, storeName, expiry, maxObjects);
}

void useAppCacheEnvironment(std::optional<AppCacheEnvironment> environment) {
    dropManagers();
    instances().environment = std::move(environment);
}

void useDefaultAppCacheEnvironment(plugins::PluginRegistry* registry) {
    instances().registry = registry;
}

const AppCacheEnvironment& appCacheEnvironment() {
    auto& held = instances();
    if (!held.environment) {
        if (!held.registry) {
            throw cache::CacheError(
                QStringLiteral("The file caches were used before the application started."));
        }
        held.environment = defaultAppCacheEnvironment(*held.registry);
    }
    return *held.environment;
}

} // namespace varnette::app
