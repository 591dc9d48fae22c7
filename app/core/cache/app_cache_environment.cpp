#include "app/core/cache/app_cache_environment.h"

#include "app/core/cache/sqlite_cache_database.h"
#include "app/core/host_plugins/plugin_names.h"
#include "app/core/host_plugins/sqlite_database_plugin.h"
#include "platform/cache/cache_errors.h"
#include "platform/http/http_client.h"
#include "platform/plugins/plugin_registry.h"

#include <QStandardPaths>

namespace varnette::app {

namespace {

QString standardFolder(QStandardPaths::StandardLocation location, const char* what) {
    const QString folder = QStandardPaths::writableLocation(location);
    if (folder.isEmpty()) {
        throw cache::CacheError(
            QStringLiteral("The per-user %1 folder is unknown.").arg(QString::fromUtf8(what)));
    }
    return folder;
}

std::shared_ptr<http::HttpClient> downloadClient() {
    http::BaseOptions options;
    options.responseType = http::ResponseType::bytes;
    // A stalled download holds one of the ten places of its store; it must end some time.
    options.timeouts.connect = std::chrono::seconds(15);
    options.timeouts.receive = std::chrono::seconds(30);
    // Covers, lyrics files and whole audio tracks (a long lossless one included).
    options.maxBodyBytes = qint64(1) << 30;
    return std::make_shared<http::HttpClient>(std::move(options));
}

} // namespace

AppCacheEnvironment defaultAppCacheEnvironment(plugins::PluginRegistry& registry) {
    auto& sqlite = registry.require<SqliteDatabasePlugin>(plugin_names::sqliteDatabase);
    return {standardFolder(QStandardPaths::CacheLocation, "cache"),
            standardFolder(QStandardPaths::AppDataLocation, "application data"),
            sqliteCacheDatabaseOpener(sqlite),
            downloadClient(),
            {}};
}

QString appCacheStoreDirectory(const AppCacheEnvironment& environment, const QString& storeName) {
    return environment.filesDirectory + QLatin1Char('/') + storeName;
}

cache::CacheConfig appCacheConfig(const AppCacheEnvironment& environment, const QString& storeName,
                                  std::chrono::milliseconds expiry, int maxObjects) {
    cache::CacheConfig config;
    config.storeName = storeName;
    config.directory = appCacheStoreDirectory(environment, storeName);
    config.databasePath =
        environment.indexDirectory + QLatin1Char('/') + storeName + QStringLiteral(".db");
    config.expiry = expiry;
    config.maxObjects = maxObjects;
    config.maxConcurrentDownloads = 10;
    config.openDatabase = environment.openDatabase;
    config.httpClient = environment.httpClient;
    config.clock = environment.clock;
    return config;
}

} // namespace varnette::app
