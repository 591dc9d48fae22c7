/*
 * Implements CacheDatabase over one named QtSql connection per object: the constructor registers
 * and opens it, execute fetches it by name for each statement, and the destructor closes and
 * unregisters it. Errors from opening, preparing or running become CacheDatabaseError with the
 * driver's text.
 */
#include "tests/platform/cache/qt_sql_test_database.h"

#include "platform/cache/cache_errors.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace varnette::cache::test {

namespace {

class QtSqlTestDatabase : public CacheDatabase {
public:
    // The counter gives each object its own connection name; addDatabase with a name in use would
    // replace the earlier connection.
    explicit QtSqlTestDatabase(const QString& path)
        : m_name(QStringLiteral("cache_test_%1").arg(++s_count)) {
        auto database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        database.setDatabaseName(path);
        if (!database.open()) {
            const auto error = database.lastError().text();
            // The handle must let go before removeDatabase, which warns about connections in use.
            // The destructor does not run after a throwing constructor, so the cleanup happens
            // here.
            database = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_name);
            throw CacheDatabaseError(error);
        }
    }

    ~QtSqlTestDatabase() override {
        // The temporary handle ends with this statement, leaving none for removeDatabase to find.
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }

    QList<QVariantList> execute(const QString& sql, const QVariantList& parameters) override {
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        if (!query.prepare(sql)) {
            throw CacheDatabaseError(query.lastError().text());
        }
        for (const auto& value : parameters) {
            query.addBindValue(value);
        }
        if (!query.exec()) {
            throw CacheDatabaseError(query.lastError().text());
        }
        QList<QVariantList> rows;
        while (query.next()) {
            QVariantList row;
            for (int column = 0; column < query.record().count(); ++column) {
                row << query.value(column);
            }
            rows << row;
        }
        return rows;
    }

private:
    static inline int s_count = 0;
    QString m_name;
};

} // namespace

CacheDatabaseOpener qtSqlOpener() {
    return [](const QString& path) { return std::make_unique<QtSqlTestDatabase>(path); };
}

} // namespace varnette::cache::test
