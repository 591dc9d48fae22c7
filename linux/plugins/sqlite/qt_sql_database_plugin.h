#pragma once

#include "app/core/host_plugins/sqlite_database_plugin.h"

namespace varnette::host {

// The host's SQLite plug-in over QtSql.
class QtSqlDatabasePlugin : public app::SqliteDatabasePlugin {
public:
    using app::SqliteDatabasePlugin::SqliteDatabasePlugin;

    std::unique_ptr<app::SqliteDatabase> open(const QString& path) override;
};

} // namespace varnette::host
