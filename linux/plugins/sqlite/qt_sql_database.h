#pragma once

#include "app/core/host_plugins/sqlite_database.h"

#include <QString>

namespace varnette::host {

// One database file over a QtSql connection of its own (QSQLITE driver).
class QtSqlDatabase : public app::SqliteDatabase {
public:
    // Throws app::SqliteError when the driver is missing or the file can't be opened.
    explicit QtSqlDatabase(const QString& path);
    ~QtSqlDatabase() override;
    QtSqlDatabase(const QtSqlDatabase&) = delete;
    QtSqlDatabase& operator=(const QtSqlDatabase&) = delete;

    QString path() const override { return m_path; }
    QList<QVariantList> execute(const QString& sql, const QVariantList& parameters) override;

private:
    QString m_path;
    QString m_connectionName;
};

} // namespace varnette::host
