/*
 * Runs SQL on one SQLite file through a named QtSql connection. The constructor registers the
 * connection under a fresh name and opens it, execute looks it up by that name and returns the
 * whole result as rows of variants, and the destructor closes and unregisters it. QtSql ties a
 * connection to the thread that created it, so all three belong on one thread.
 */
#include "linux/plugins/sqlite/qt_sql_database.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace varnette::host {

namespace {

const QString kDriver = QStringLiteral("QSQLITE");

// Gives varnette_sqlite_1, then varnette_sqlite_2: addDatabase would replace a connection that has
// the same name.
QString nextConnectionName() {
    static int count = 0;
    return QStringLiteral("varnette_sqlite_%1").arg(++count);
}

QString describe(const QSqlError& error) {
    return error.text().trimmed();
}

} // namespace

QtSqlDatabase::QtSqlDatabase(const QString& path)
    : m_path(path)
    , m_connectionName(nextConnectionName()) {
    if (!QSqlDatabase::isDriverAvailable(kDriver)) {
        throw app::SqliteError(QStringLiteral("Qt's SQLite driver (QSQLITE) is not installed; on "
                                              "Debian it comes with libqt6sql6-sqlite."));
    }
    // Kept outside the inner block, whose end destroys the local handle; removeDatabase must not
    // run while a handle is alive.
    QString failure;
    {
        auto database = QSqlDatabase::addDatabase(kDriver, m_connectionName);
        database.setDatabaseName(path);
        if (!database.open()) {
            failure = describe(database.lastError());
        }
    }
    if (!failure.isEmpty()) {
        // A constructor that throws gets no destructor call, so the name is unregistered here.
        QSqlDatabase::removeDatabase(m_connectionName);
        throw app::SqliteError(
            QStringLiteral("The database %1 could not be opened: %2").arg(path, failure));
    }
}

QtSqlDatabase::~QtSqlDatabase() {
    // Every QSqlDatabase copy must be gone before the connection is removed.
    QSqlDatabase::database(m_connectionName, false).close();
    QSqlDatabase::removeDatabase(m_connectionName);
}

QList<QVariantList> QtSqlDatabase::execute(const QString& sql, const QVariantList& parameters) {
    // With false the connection is taken as it stands, without an attempt to reopen it.
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    if (!query.prepare(sql)) {
        throw app::SqliteError(QStringLiteral("A statement on %1 could not be prepared: %2")
                                   .arg(m_path, describe(query.lastError())));
    }
    // Values bind by position, the first to the first placeholder.
    for (const auto& value : parameters) {
        query.addBindValue(value);
    }
    if (!query.exec()) {
        throw app::SqliteError(QStringLiteral("A statement on %1 failed: %2")
                                   .arg(m_path, describe(query.lastError())));
    }
    QList<QVariantList> rows;
    const int columns = query.record().count();
    while (query.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int column = 0; column < columns; ++column) {
            row << query.value(column);
        }
        rows << row;
    }
    return rows;
}

} // namespace varnette::host
