#pragma once

#include "app/core/host_plugins/sqlite_database.h"

#include <QObject>
#include <QString>
#include <memory>

namespace varnette::app {

// Registry entry "sqlite_database": opens SQLite database files. The callers own the schema.
// Calls are synchronous on the UI thread; the databases using it are small indexes.
class SqliteDatabasePlugin : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Opens the database file at `path`, creating it when missing (its folder must exist).
    // Throws SqliteError.
    virtual std::unique_ptr<SqliteDatabase> open(const QString& path) = 0;
};

} // namespace varnette::app
