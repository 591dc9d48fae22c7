/*
 * Each call makes a separate database object, owned by the caller; constructor exceptions pass
 * through.
 */
#include "linux/plugins/sqlite/qt_sql_database_plugin.h"

#include "linux/plugins/sqlite/qt_sql_database.h"

namespace varnette::host {

std::unique_ptr<app::SqliteDatabase> QtSqlDatabasePlugin::open(const QString& path) {
    return std::make_unique<QtSqlDatabase>(path);
}

} // namespace varnette::host
