/*
 * Runs statements through an opener built on the Qt SQL plugin, with a database file in a
 * temporary folder of each test's own. The tests follow a value in through a bound parameter and
 * out through a row, a driver failure out as a CacheDatabaseError, and an open database past the
 * end of its plugin. The fixture holds the plugin by unique_ptr so that a test can destroy it
 * midway.
 */
#include "app/core/cache/sqlite_cache_database.h"
#include "linux/plugins/sqlite/qt_sql_database_plugin.h"
#include "platform/cache/cache_errors.h"
#include "tests/support/qt_printers.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace varnette::app {
namespace {

class SqliteCacheDatabaseTest : public ::testing::Test {
protected:
    QString path() const { return folder.filePath(QStringLiteral("index.db")); }

    QTemporaryDir folder;
    std::unique_ptr<host::QtSqlDatabasePlugin> plugin =
        std::make_unique<host::QtSqlDatabasePlugin>();
};

TEST_F(SqliteCacheDatabaseTest, ParametersAreBoundAndComeBackAsTheyWent) {
    const auto database = sqliteCacheDatabaseOpener(*plugin)(path());
    database->execute(QStringLiteral("CREATE TABLE t (text TEXT, number INTEGER, absent INTEGER)"),
                      {});
    // Spliced into the SQL text, this would close the literal and drop the table; bound, it must
    // be stored and matched as plain text.
    const QString hostile = QStringLiteral("x'); DROP TABLE t; --");
    // 1LL << 40 is 1099511627776, too large for 32 bits, so a narrowing on either way would show.
    database->execute(QStringLiteral("INSERT INTO t VALUES (?, ?, ?)"),
                      {hostile, QVariant::fromValue<qint64>(1LL << 40), QVariant()});

    const auto rows =
        database->execute(QStringLiteral("SELECT * FROM t WHERE text = ?"), {hostile});

    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toString(), hostile);
    EXPECT_EQ(rows[0][1].toLongLong(), 1LL << 40);
    EXPECT_TRUE(rows[0][2].isNull());
    EXPECT_TRUE(database->execute(QStringLiteral("CREATE TABLE u (a)"), {}).isEmpty());
}

TEST_F(SqliteCacheDatabaseTest, PluginFailuresBecomeDatabaseErrorsWithTheDriversMessage) {
    const auto database = sqliteCacheDatabaseOpener(*plugin)(path());
    try {
        database->execute(QStringLiteral("SELECT * FROM missing_table"), {});
        ADD_FAILURE() << "a statement on a missing table ran";
    } catch (const cache::CacheDatabaseError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("missing_table"))) << error.what();
    }
    EXPECT_THROW(
        sqliteCacheDatabaseOpener(*plugin)(folder.filePath(QStringLiteral("no/such/dir.db"))),
        cache::CacheDatabaseError);
}

TEST_F(SqliteCacheDatabaseTest, OpenDatabasesOutliveThePluginWhichThenOpensNoMore) {
    const auto opener = sqliteCacheDatabaseOpener(*plugin);
    const auto database = opener(path());
    // The opener was built from a reference to this plugin, so from here on it must notice the
    // loss and throw instead of using it.
    plugin.reset();

    EXPECT_NO_THROW(database->execute(QStringLiteral("CREATE TABLE t (a)"), {}));
    EXPECT_THROW(opener(path()), cache::CacheDatabaseError);
}

} // namespace
} // namespace varnette::app
