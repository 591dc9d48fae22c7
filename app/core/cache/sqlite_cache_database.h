#pragma once

#include "app/core/host_plugins/sqlite_database.h"
#include "app/core/host_plugins/sqlite_database_plugin.h"
#include "platform/cache/cache_database.h"

#include <memory>

namespace varnette::app {

// A database of the host's SQLite plug-in as the index database of a file cache.
class SqliteCacheDatabase : public cache::CacheDatabase {
public:
    explicit SqliteCacheDatabase(std::unique_ptr<SqliteDatabase> database);

    // Throws cache::CacheDatabaseError where the plug-in throws SqliteError.
    QList<QVariantList> execute(const QString& sql, const QVariantList& parameters) override;

private:
    std::unique_ptr<SqliteDatabase> m_database;
};

// Opens index databases through the plug-in. Fails with cache::CacheDatabaseError, also once the
// plug-in is gone (the host destroys its plug-ins before the caches go).
cache::CacheDatabaseOpener sqliteCacheDatabaseOpener(SqliteDatabasePlugin& plugin);

} // namespace varnette::app
