#include "app/core/cache/sqlite_cache_database.h"

#include "platform/cache/cache_errors.h"

#include <QPointer>

namespace varnette::app {

SqliteCacheDatabase::SqliteCacheDatabase(std::unique_ptr<SqliteDatabase> database)
    : m_database(std::move(database)) {}

QList<QVariantList> SqliteCacheDatabase::execute(const QString& sql,
                                                 const QVariantList& parameters) {
    try {
        return m_database->execute(sql, parameters);
    } catch (const SqliteError& error) {
        throw cache::CacheDatabaseError(error.message());
    }
}

cache::CacheDatabaseOpener sqliteCacheDatabaseOpener(SqliteDatabasePlugin& plugin) {
    return [plugin = QPointer<SqliteDatabasePlugin>(&plugin)](
               const QString& path) -> std::unique_ptr<cache::CacheDatabase> {
        if (!plugin) {
            throw cache::CacheDatabaseError(
                QStringLiteral("The host's SQLite plug-in is gone; %1 was not opened.").arg(path));
        }
        try {
            return std::make_unique<SqliteCacheDatabase>(plugin->open(path));
        } catch (const SqliteError& error) {
            throw cache::CacheDatabaseError(error.message());
        }
    };
}

} // namespace varnette::app
